// Every test program runs with folders of its own for the settings, the game in progress and the
// record of games, set before the first test starts, so that no test reads the developer's own
// files or leaves any behind; the folders go when the program ends.
#include "tools/private_folders/private_folders.h"

namespace {

const bool kPrivateFolders = (UsePrivateFolders(), true);

}  // namespace
