/*
 * Prints the usage text on request or on a wrong argument count, and otherwise passes the single
 * argument to InspectFile and returns its status unchanged.
 */
#include <iostream>
#include <string>

#include "tools/save-inspect/RecordJson.h"

namespace {
constexpr const char* kUsage =
    "usage: save-inspect FILE\n"
    "Prints the record tree of a save file (an MS-NRBF stream) as JSON.\n";
}

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 2) {
        std::cerr << kUsage;
        return 1;
    }
    return save_inspect::InspectFile(argv[1], std::cout, std::cerr);
}
