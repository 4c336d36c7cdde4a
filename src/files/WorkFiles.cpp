#include "files/WorkFiles.h"

// Not written yet: "s" and "l" do nothing.
namespace WorkFiles {
void save(Editor&) {}
void load(Editor&) {}
}  // namespace WorkFiles
