// A second process writing the registry named by JOTBAND_REGISTRY_DIR.
//   jotband_registry_writer blobs            rewrites one large value forever
//   jotband_registry_writer add <prefix> <n> adds n values named <prefix><k>
#include "notesband/com/Registry.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "RegistryBlob.h"

int main(int argc, char** argv) {
    using namespace jotband;
    if (argc >= 2 && std::strcmp(argv[1], "blobs") == 0) {
        for (int i = 1;; ++i) Registry::SetString(RegRoot::CurrentUser, kBlobKey, QStringLiteral("Blob"), Blob(i));
    }
    if (argc == 4 && std::strcmp(argv[1], "add") == 0) {
        const QString prefix = QString::fromLocal8Bit(argv[2]);
        const int n = std::atoi(argv[3]);
        for (int k = 0; k < n; ++k)
            Registry::SetString(RegRoot::CurrentUser, QStringLiteral("Software\\Test\\Many"), prefix + QString::number(k),
                                QStringLiteral("v"));
        return 0;
    }
    std::fprintf(stderr, "usage: jotband_registry_writer blobs | add <prefix> <count>\n");
    return 2;
}
