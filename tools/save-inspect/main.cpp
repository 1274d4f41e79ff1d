#include <iostream>

#include "tools/save-inspect/RecordJson.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: save-inspect FILE\n";
        return 1;
    }
    return save_inspect::InspectFile(argv[1], std::cout, std::cerr);
}
