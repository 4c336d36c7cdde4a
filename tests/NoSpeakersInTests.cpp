// No test plays through the machine's speakers: a "P" typed by any test (the
// monkey types it too) finds no audio device, whatever the machine has. The
// tests of playing write files or set these themselves.
#include <cstdlib>

namespace {

const bool noSpeakers = [] {
    ::setenv("PIPEWIRE_REMOTE", "/nonexistent/pipewire-0", 1);
    ::setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
    ::setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
    return true;
}();

}  // namespace
