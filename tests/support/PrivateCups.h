#pragma once

// A print scheduler of the test's own: a private cupsd with its configuration,
// socket, spool and logs in a scratch folder, reached through CUPS_SERVER, with
// one cups-pdf queue that writes its jobs into the scratch folder. Nothing of
// the machine's own printing is used or changed, apart from the queue's own
// cups-pdf settings file, which goes with the scheduler.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace testsupport {

class PrivateCups {
public:
    PrivateCups() : dir(QStringLiteral("/tmp/cups-XXXXXX")) {}
    ~PrivateCups() { stop(); }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts the scheduler and adds the queue; an empty text when it runs,
    // else why not.
    QString start() {
        if (!dir.isValid()) return QStringLiteral("no scratch folder");
        const QString root = dir.path();
        // The scheduler's filters run as another user: they must reach the spool.
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
        for (const char* sub : {"conf", "spool/tmp", "cache", "state", "logs", "out"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
        queueName = QStringLiteral("prova_%1").arg(::getpid());
        write(QStringLiteral("conf/cupsd.conf"),
              QStringLiteral("LogLevel info\nListen %1\nBrowsing No\nWebInterface No\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                             "  </Limit>\n</Policy>\n")
                  .arg(socket()));
        write(QStringLiteral("conf/cups-files.conf"),
              QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                             "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/logs/access_log\n"
                             "ErrorLog %1/logs/error_log\nPageLog %1/logs/page_log\n"
                             "SystemGroup root\n")
                  .arg(root));
        // cups-pdf reads a queue's own settings beside its system ones.
        pdfConf = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queueName);
        QFile conf(pdfConf);
        if (!conf.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write %1: %2").arg(pdfConf, conf.errorString());
        conf.write(QStringLiteral("Out %1\n").arg(outDir()).toUtf8());
        conf.close();

        // Its own output goes beside its logs, never into a pipe nobody reads.
        cupsd.setStandardOutputFile(root + QStringLiteral("/logs/output"));
        cupsd.setStandardErrorFile(root + QStringLiteral("/logs/output"), QIODevice::Append);
        cupsd.start(
            tool(QStringLiteral("cupsd")),
            {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
             QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")});
        if (!cupsd.waitForStarted()) return QStringLiteral("cupsd does not start");
        // Ready once it answers on its socket.
        QElapsedTimer clock;
        clock.start();
        // (lpstat -r says whether it runs, but exits 0 either way.)
        while (run(QStringLiteral("lpstat"), {QStringLiteral("-r")}) != 0 ||
               lastOutput.trimmed() != QLatin1String("scheduler is running")) {
            if (cupsd.state() != QProcess::Running)
                return QStringLiteral("cupsd stopped: ") + log(QStringLiteral("output"));
            if (clock.elapsed() > 30000) return QStringLiteral("cupsd does not answer");
            QThread::msleep(100);
        }
        if (run(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), queueName, QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("cups-pdf:/") + queueName, QStringLiteral("-m"),
                 QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")}) != 0)
            return QStringLiteral("lpadmin cannot add the queue: ") + lastOutput;
        return QString();
    }

    void stop() {
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            if (!cupsd.waitForFinished(10000)) {
                cupsd.kill();
                cupsd.waitForFinished(5000);
            }
        }
        if (!pdfConf.isEmpty()) QFile::remove(pdfConf);
        pdfConf.clear();
    }

    QString socket() const { return dir.path() + QStringLiteral("/cups.sock"); }
    QString queue() const { return queueName; }
    QString outDir() const { return dir.path() + QStringLiteral("/out"); }
    QString errorLog() const { return log(QStringLiteral("error_log")); }
    QString log(const QString& name) const {
        QFile f(dir.path() + QStringLiteral("/logs/") + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The environment of a program that prints through this scheduler.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket());
        env.remove(QStringLiteral("PRINTER"));
        env.remove(QStringLiteral("LPDEST"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        return env;
    }

    // Runs a CUPS tool against this scheduler; its exit status.
    int run(const QString& tool, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(PrivateCups::tool(tool), args);
        if (!p.waitForFinished(30000)) return -1;
        lastOutput = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Waits (up to a minute) until the queue has no job left and `count` PDFs
    // stand in the output folder; their paths, oldest first (fewer on timeout).
    QStringList waitForPdfs(int count) {
        QElapsedTimer clock;
        clock.start();
        QStringList files;
        for (;;) {
            const bool idle =
                run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queueName}) == 0 &&
                lastOutput.trimmed().isEmpty();
            files.clear();
            for (const QFileInfo& fi : QDir(outDir()).entryInfoList(
                     {QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
                files << fi.absoluteFilePath();
            if ((idle && files.size() >= count) || clock.elapsed() > 60000) return files;
            QThread::msleep(200);
        }
    }

    // Takes the written PDFs away, so the next job's stand alone.
    void clearOutput() {
        for (const QString& f : QDir(outDir()).entryList(QDir::Files)) QDir(outDir()).remove(f);
    }

    QString lastOutput;

private:
    // The scheduler and its administration tools live in sbin, which a user's
    // search path may lack.
    static QString tool(const QString& name) {
        QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(
                name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        return path.isEmpty() ? name : path;
    }

    void write(const QString& rel, const QString& text) {
        QFile f(dir.path() + QLatin1Char('/') + rel);
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }

    QTemporaryDir dir;
    QString queueName;
    QString pdfConf;
    QProcess cupsd;
};

}  // namespace testsupport
