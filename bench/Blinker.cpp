// fretly_bench_blinker: the least a blinking cursor can cost. Every 200 ms
// it wakes from one wait on its standard input and writes one cell of two
// or four bytes, as a blink half of the editor does at best; a key ends it.
// fretly_bench_beside measures its idle cost beside the editor's.
#include <sys/select.h>
#include <unistd.h>

#include <ctime>

int main()
{
    const char* const halves[] = {"\b\xe2\x96\x88", "\b-"};  // the block, then the cell under it
    for (int half = 0;; half ^= 1) {
        fd_set input;
        FD_ZERO(&input);
        FD_SET(STDIN_FILENO, &input);
        timespec blinkHalf{0, 200'000'000};
        if (pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, &blinkHalf, nullptr) != 0)
            return 0;
        if (write(STDOUT_FILENO, halves[half], half == 0 ? 4 : 2) < 0)
            return 1;
    }
}
