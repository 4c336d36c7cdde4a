#include "files/TabOutput.h"

// Not written yet: "o" writes nothing.
namespace TabOutput {
void run(Editor&) {}
}  // namespace TabOutput
