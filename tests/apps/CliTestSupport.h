/*
 * Helpers for the command-line tests. velmora() runs the program through QProcess and returns its
 * exit status and both output streams. piccoMemoria() spawns it directly, so the kernel's
 * peak-memory count for that child can be read. header(), entry(), redLine() and pages() build
 * model files in their CR LF format; write() stores them and readAll() reads results back. Both
 * runners point XDG_CONFIG_HOME at the test's own folder and use the offscreen Qt platform, so a
 * run sees only the settings the test writes and needs no display.
 */
#pragma once

// Running the velmora program in tests: output and exit status, peak memory,
// small model files.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace clitest {

inline const QString kVelmora = QStringLiteral(TESSARO_TEST_BIN_DIR "/velmora");

// Outcome of one run: status is the exit code, -1 after a crash and -2 after a timeout; out and
// err hold stdout and stderr.
struct CliRun {
    int status = -1;
    QByteArray out, err;
};

inline CliRun velmora(const QStringList& args, const QString& config) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(kVelmora, args);
    // Two minutes at most; a hung child is killed and waited for, so it does not outlive the test.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-2, {}, "timed out"};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Peak resident memory of one run, in MB (the kernel's own count for that child).
inline double piccoMemoria(const QStringList& args, const QString& config, int* status) {
    // posix_spawn takes NUL-terminated char* arrays, so the arguments and the environment are
    // first copied into strings that stay alive until the call.
    std::vector<std::string> a = {kVelmora.toStdString()};
    for (const QString& s : args) a.push_back(s.toStdString());
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    std::vector<std::string> e;
    for (const QString& s : env.toStringList()) e.push_back(s.toStdString());
    std::vector<char*> envp;
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int st = 0;
    struct rusage ru {};
    // wait4 reaps this child and fills ru with its usage; on Linux ru_maxrss counts kilobytes, so
    // 2048 becomes 2 MB. If the spawn or the wait fails, -1 is returned and *status keeps whatever
    // the caller put there.
    if (wait4(pid, &st, 0, &ru) != pid) return -1;
    *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return ru.ru_maxrss / 1024.0;
}

inline QByteArray header(int paper = 9, int orientation = 1) {
    return "[PaperSize]:" + QByteArray::number(paper) +
           "\r\n[Orientamento]:" + QByteArray::number(orientation) +
           "\r\n[PrintyQuality]:-4\r\n[tipo_camp_Sup]:7\r\n"
           "[col_camp_Sup]:0\r\n[col_contorno_Sup]:0\r\n[spes_contorno_Sup]:0.5\r\n"
           "[tipo_contorno_Sup]:0\r\n[col_Linea]:0\r\n[tipo_Linea]:0\r\n[spes_Linea]:0,250\r\n"
           "[CarattereTesto_gen]:Arial\r\n[DimensTesto_gen]:10\r\n[BoldTesto_gen]:False\r\n"
           "[CorsivoTesto_gen]:False\r\n[BarratoTesto_gen]:False\r\n"
           "[SottolineatoTesto_gen]:False\r\n[ColoreTesto_gen]:0\r\n[OpacoTesto_gen]:False\r\n"
           "[ColoreOpacoTesto_gen]:16777215\r\n";
}

inline QByteArray entry(const QByteArray& name, const QByteArray& spec) {
    return "OGGETTO  : \r\n" + name + "\r\nSPECIFICA: \r\n" + spec + "\r\n";
}

inline QByteArray redLine(int y) {
    return entry("Linea", "|x1=10|y1=" + QByteArray::number(y) +
                              "|x2=100|y2=" + QByteArray::number(y) + "|SpesCont=1|Col=255|");
}

inline QString write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds n one-line pages separated by New Page entries; page i draws its line at y = 20 + i %
// 200, so the first page is at 20, the second at 21, and y stays within 20..219.
inline QByteArray pages(int n) {
    QByteArray b = header();
    for (int i = 0; i < n; ++i) {
        if (i > 0) b += entry("New Page", "");
        b += redLine(20 + i % 200);
    }
    return b;
}

}  // namespace clitest
