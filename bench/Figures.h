#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// How the benchmark drivers sum up and print their figures.
namespace Figures {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double largest(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

inline std::string fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// One row of the table: the figure, what was measured, its bar.
inline void printRow(const std::string& figure, const std::string& measured, const std::string& bar = "")
{
    std::printf("%-50s %-24s %s\n", figure.c_str(), measured.c_str(), bar.c_str());
}

// The rows of a table whose bars are checked: a row that misses its bar
// says so, and the driver's exit status tells whether any did.
class Bars {
public:
    // Counts a figure against its bar; the words that follow the bar.
    std::string mark(bool met)
    {
        missed_ += met ? 0 : 1;
        return met ? "" : "   MISSED";
    }
    void row(const std::string& figure, const std::string& measured, const std::string& bar, bool met)
    {
        printRow(figure, measured, bar + mark(met));
    }
    int status() const { return missed_ == 0 ? 0 : 1; }

private:
    int missed_ = 0;
};

// A count given on the command line as "FLAG N" (N at least 1).
struct Count {
    const char* flag;
    int* value;
};

// A word given on the command line as "FLAG WORD".
struct Word {
    const char* flag;
    std::string* value;
};

// Reads the counts and words; any other word names the program to measure,
// taken as an absolute path since it runs in a folder of its own.
inline void readCommandLine(int argc, char** argv, std::string& program, std::initializer_list<Count> counts,
                            std::initializer_list<Word> words = {})
{
    for (int i = 1; i < argc; ++i) {
        const Count* count = nullptr;
        for (const Count& c : counts)
            if (std::strcmp(argv[i], c.flag) == 0 && i + 1 < argc)
                count = &c;
        const Word* word = nullptr;
        for (const Word& w : words)
            if (std::strcmp(argv[i], w.flag) == 0 && i + 1 < argc)
                word = &w;
        if (count)
            *count->value = std::max(1, std::stoi(argv[++i]));
        else if (word)
            *word->value = argv[++i];
        else
            program = std::filesystem::absolute(argv[i]).string();
    }
}

// Runs a driver's measurement: its exit status, or 2 with a line naming
// what failed when the measurement itself could not be made.
inline int runDriver(const char* name, const std::function<int()>& run)
{
    try {
        return run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
        return 2;
    }
}

}  // namespace Figures
