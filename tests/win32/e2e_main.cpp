#include <cstdio>

#include "e2e_support.h"

// The program under test comes as the first argument; the library to plant beside a copy of it,
// for the tests of planted libraries, as the second.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zv_e2e_tests path-to-zelvanor.exe\n");
        return 2;
    }
    zv::e2e::SetProgramPath(argv[1]);
    if (argc > 2) zv::e2e::SetPlantedLibraryPath(argv[2]);
    return RUN_ALL_TESTS();
}
