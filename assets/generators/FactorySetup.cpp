// Writes the first setup file of a new program folder.

#include "common/SetupFile.h"
#include "formats/Files.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace dv;
    if (argc != 2)
        return 2;
    const Status status = formats::ReplaceFile(formats::Path(argv[1]) / "DrovaneView.cfg",
                                               EncodeSetupFile({ProgramVersion, FactoryConfiguration()}));
    if (!status)
        std::cerr << "DrovaneView.cfg: " << status.Error().Description << '\n';
    return status ? 0 : 1;
}
