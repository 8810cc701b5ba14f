#include "messages.h"

#include <string>

namespace nonagrid {

std::string noSuchPuzzleMessage(int puzzle) { return "there is no puzzle " + std::to_string(puzzle); }

std::string cannotOpenMessage(std::string_view path) { return "cannot open the file " + std::string(path) + "!!"; }

} // namespace nonagrid
