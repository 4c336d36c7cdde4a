// Plays every file of a seed corpus once through a fuzz target's entry
// point, so the normal test build checks what the fuzzer checks on the
// seeds, without libFuzzer: fuzz_replay_NAME CORPUS_FOLDER. A target that
// finds a fault aborts; an empty or missing folder fails too, since a replay
// of nothing proves nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " CORPUS_FOLDER\n";
        return 2;
    }
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    if (error || files.empty()) {
        std::cerr << "no seeds in " << argv[1] << "\n";
        return 1;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // A buffer of exactly the input's size, as libFuzzer gives, so the
        // sanitized build sees a read past its end.
        const std::size_t size = std::filesystem::file_size(file);
        const auto bytes = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(size, 1));
        std::ifstream in(file, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size))) {
            std::cerr << "cannot read " << file.string() << "\n";
            return 1;
        }
        std::cout << file.filename().string() << std::endl;  // named before a fault stops the run
        LLVMFuzzerTestOneInput(bytes.get(), size);
    }
    std::cout << files.size() << " seeds replayed\n";
    return 0;
}
