// The desktop tests need a QGuiApplication on the X display that run_desktop.sh
// provides. With --write-as-nobody DIR FILE the program instead writes one file
// as an unprivileged user and prints the error, so a test run as root can see
// the system refuse a write.

#include "native/save_text_file.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-as-nobody") == 0) {
        constexpr uid_t nobody = 65534;
        if (::getuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            std::perror("setuid");
            return 2;
        }
        const auto error = qm::writeTextFile(argv[2], "text");
        std::fputs(error ? error->c_str() : "", stdout);
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        std::fputs("desktop tests need an X display: run them through run_desktop.sh\n", stderr);
        return 77;
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quillmoth"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmoth"));
    return RUN_ALL_TESTS();
}
