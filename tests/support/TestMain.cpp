// One main for every test binary: a QApplication exists (offscreen platform, set by CMake),
// so core code and widgets can be tested alike.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("MENDORA_BIN_DIR")) qputenv("MENDORA_BIN_DIR", MENDORA_BIN_DIR);
    if (qEnvironmentVariableIsEmpty("MENDORA_SOURCE_DIR"))
        qputenv("MENDORA_SOURCE_DIR", MENDORA_SOURCE_DIR);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
