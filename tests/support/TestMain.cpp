// The one main of every test program. TESSARO_TEST_APP picks the application the
// tests need: 0 none, 1 a GUI application (fonts, printers, images), 2 a widget
// application (windows). Windows and fonts run off screen unless told otherwise.
#include <QtGlobal>

#if TESSARO_TEST_APP == 2
#include <QApplication>
using TestApplication = QApplication;
#elif TESSARO_TEST_APP == 1
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#if TESSARO_TEST_APP == 1 || TESSARO_TEST_APP == 2
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<TestApplication>(argc, argv);
    const int result = RUN_ALL_TESTS();
    app.reset();
    return result;
#else
    return RUN_ALL_TESTS();
#endif
}
