/*
 * Starts the Tessaro program. When the first argument is one of four commands (snow, wind, report
 * or print), that command runs without a window and writes to standard output and standard error.
 * Otherwise the window opens through Main with the remaining arguments. Everything the platform
 * plugin reads from the environment is set before the QApplication is built, since Qt reads it
 * only at that point.
 */
#include <QApplication>
#include <QStringList>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClimateCli.h"
#include "Main.h"
#include "ReportCommand.h"
#include "Translations.h"

namespace {

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("QT_QPA_PLATFORM");
}

// The match is exact and case-sensitive, so "Snow" goes to the window as a file name.
bool isCommand(const char* arg) {
    for (const char* c : {"snow", "wind", "report", "print"})
        if (std::strcmp(arg, c) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(
            "uso: tessaro [FILE.TSR]                 apre la finestra (con il file letto)\n"
            "     tessaro report FILE.TSR [--json]   il resoconto dell'analisi, riga per riga\n"
            "     tessaro print FILE.TSR --pdf OUT.pdf\n"
            "     tessaro print FILE.TSR [--printer NOME]\n"
            "     tessaro snow [opzioni] [--json]    carico neve\n"
            "     tessaro wind [opzioni] [--json]    carico vento\n",
            stdout);
        return 0;
    }
    // When neither display variable is set, a command gets QT_QPA_PLATFORM=offscreen, and this
    // replaces any value already there.
    const bool command = argc > 1 && isCommand(argv[1]);
    // Commands run without a display.
    if (command && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A set QT_QPA_PLATFORM counts as a display, so the window can still open off screen.
    if (!command && !hasDisplay()) {
        std::fprintf(stderr, "tessaro: nessun display disponibile per aprire la finestra.\n");
        return 1;
    }

    // Without a session's runtime folder Qt warns on every start; give it a private one.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        // For user id 1000 the folder is /tmp/runtime-1000, made with mode 0700; a folder already
        // at that path is used as well.
        const QByteArray dir = QByteArray("/tmp/runtime-") + QByteArray::number(getuid());
        if (mkdir(dir.constData(), 0700) == 0 || errno == EEXIST) qputenv("XDG_RUNTIME_DIR", dir);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    // Qt's own buttons and dialogs speak Italian, as the rest of the program.
    platform::installItalianQtTranslations();
    QStringList args = QApplication::arguments();
    // Drops the program name, so args starts with the command name or with the window's file.
    args.removeFirst();

    if (command) {
        const QString name = args.takeFirst();
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (name == QLatin1String("snow")) return runSnowCommand(args, out, err);
        if (name == QLatin1String("wind")) return runWindCommand(args, out, err);
        if (name == QLatin1String("report")) return runReportCommand(args, out, err);
        // isCommand lets only four names through, so the one left here is print.
        return runPrintCommand(args, out, err);
    }
    return Main(args);
}
