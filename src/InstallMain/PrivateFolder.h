#pragma once
// A folder under the temporary folder that nobody could have prepared: we
// create it ourselves, so an existing one (anyone may write there) is passed
// over. Programs are started only from such folders.
#include <string>

namespace zarno {

class SystemServices;

// Creates tempFolder + stem + a number, and returns it with a trailing
// backslash. Raises SetupError when none could be created.
std::string CreatePrivateFolder(SystemServices& services, const std::string& tempFolder, const std::string& stem);

}  // namespace zarno
