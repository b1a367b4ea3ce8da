/*
 * Keeps a per-user INI store that maps class ids to library paths and programmatic names to class
 * ids, and activates classes from it by loading shared libraries in process. CoGetClassObject
 * reads the registered path and vets it with motivoRifiuto. It then loads the library through
 * getClassObjectFromLibrary. If that fails for any reason other than the library refusing the
 * class, it tries the fallback library. Loaded libraries sit in a process-wide table keyed by
 * absolute path, guarded by one mutex that also guards the fallback path. CoFreeUnusedLibraries
 * closes those whose DllCanUnloadNow answers S_OK.
 */
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <map>
#include <mutex>
#include <string>

namespace com {

namespace {
QString key(const GUID& g) {
    return QString::fromStdString(guidToString(g));
}

// Each call builds a fresh QSettings on the store file; writers call sync before reading status so
// that write errors show up.
QSettings openStore() {
    return QSettings(registry::storePath(), QSettings::IniFormat);
}

using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadFn = HRESULT (*)();

// The loader's table of open libraries, as the runtime of such components keeps one.
struct Loaded {
    void* handle = nullptr;
    // Resolved once at load; only libraries that export it are kept in the table.
    GetClassObjectFn getClassObject = nullptr;
    // May be null; such a library is never closed by CoFreeUnusedLibraries.
    CanUnloadFn canUnload = nullptr;
};
// Function-local statics exist before first use whatever the static initialisation order. The
// mutex is not recursive, so no code holding it may call setFallbackLibrary, fallbackLibrary or
// getClassObjectFromLibrary.
std::mutex& loaderMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, Loaded>& loaded() {
    static std::map<std::string, Loaded> table;
    return table;
}
QString& fallbackPath() {
    static QString path;
    return path;
}

void avviso(const QString& testo) {
    std::fprintf(stderr, "%s\n", testo.toLocal8Bit().constData());
}

QString executableDir() {
    char buf[4096];
    // readlink writes no terminating zero, so one byte is held back for it; a failed read falls
    // back to the current folder.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return QDir::currentPath();
    buf[n] = 0;
    return QFileInfo(QString::fromLocal8Bit(buf)).absolutePath();
}
}  // namespace

namespace registry {

QString storePath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Example: with XDG_CONFIG_HOME unset and a home of /home/u, the store is
    // /home/u/.config/ComponentRegistry.ini.
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/ComponentRegistry.ini");
}

namespace {
// A copy that owns its characters: the caller's text may live in a library
// that is unloaded while the settings cache still holds the value.
QString owned(const QString& s) {
    return QString(s.constData(), s.size());
}
}  // namespace

bool registerClass(const ClassRegistration& reg) {
    // The store's folder is created first so the INI file can be written on an account that has
    // none yet.
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    QSettings s = openStore();
    // Every value of one class sits under CLSID/<guid>/, so unregisterClass drops them all with
    // one remove.
    const QString c = QStringLiteral("CLSID/") + key(reg.clsid);
    // QSettings takes "/" as a group separator; the GUID text holds none.
    s.setValue(c + QStringLiteral("/Description"), owned(reg.description));
    s.setValue(c + QStringLiteral("/InprocServer32"), owned(reg.libraryPath));
    s.setValue(c + QStringLiteral("/ProgID"), owned(reg.progId));
    // A null libid writes neither the class's TypeLib value nor a TypeLib group.
    if (!reg.libid.isNull()) {
        s.setValue(c + QStringLiteral("/TypeLib"), key(reg.libid));
        s.setValue(QStringLiteral("TypeLib/") + key(reg.libid) + QStringLiteral("/Name"),
                   owned(reg.typeLibraryName));
    }
    // The reverse entry ProgID/<name>/CLSID is what clsidForProgId reads; an empty name writes
    // none.
    if (!reg.progId.isEmpty())
        s.setValue(QStringLiteral("ProgID/") + reg.progId + QStringLiteral("/CLSID"),
                   key(reg.clsid));
    s.sync();
    return s.status() == QSettings::NoError;
}

bool unregisterClass(const CLSID& clsid, const QString& progId) {
    QSettings s = openStore();
    const QString c = QStringLiteral("CLSID/") + key(clsid);
    // The type library id is only reachable through the class's TypeLib value, so it is read
    // before the class group is removed.
    QString lib = s.value(c + QStringLiteral("/TypeLib")).toString();
    if (!lib.isEmpty()) s.remove(QStringLiteral("TypeLib/") + lib);
    s.remove(c);
    // The caller supplies the programmatic name; the stored ProgID value is not consulted.
    if (!progId.isEmpty()) s.remove(QStringLiteral("ProgID/") + progId);
    s.sync();
    return s.status() == QSettings::NoError;
}

QString libraryFor(const CLSID& clsid) {
    QSettings s = openStore();
    return s.value(QStringLiteral("CLSID/") + key(clsid) + QStringLiteral("/InprocServer32"))
        .toString();
}

QString motivoRifiuto(const QString& path) {
    if (path.isEmpty()) return QStringLiteral("percorso vuoto");
    // A relative path would load whatever the current folder holds.
    if (!QDir::isAbsolutePath(path)) return QStringLiteral("il percorso non è assoluto");
    struct stat st {};
    const QByteArray nativo = QFile::encodeName(path);
    // stat follows links, so the type and mode checks apply to the file a link points at.
    if (::stat(nativo.constData(), &st) != 0) return QStringLiteral("il file non esiste");
    if (!S_ISREG(st.st_mode)) return QStringLiteral("non è un file ordinario");
    if (st.st_mode & S_IWOTH) return QStringLiteral("il file è scrivibile da chiunque");
    // Every folder on the way, links resolved: one that anybody may write (without
    // the sticky bit) lets anybody put another library in the file's place.
    char* reale = ::realpath(nativo.constData(), nullptr);
    if (!reale) return QStringLiteral("il percorso non si risolve");
    // The walk starts from the folder of the resolved file, so the folders of a link on the way
    // are not the ones checked.
    QString cartella = QFileInfo(QFile::decodeName(reale)).absolutePath();
    ::free(reale);
    // Example: /opt/app/lib/libx.so checks /opt/app/lib, /opt/app, /opt and / in turn; /tmp would
    // pass because it carries the sticky bit.
    for (;;) {
        struct stat d {};
        if (::stat(QFile::encodeName(cartella).constData(), &d) != 0)
            return QStringLiteral("la cartella \"%1\" non è leggibile").arg(cartella);
        if ((d.st_mode & S_IWOTH) && !(d.st_mode & S_ISVTX))
            return QStringLiteral("la cartella \"%1\" è scrivibile da chiunque").arg(cartella);
        // QFileInfo gives / as the folder of / itself, so without this test the loop would not
        // end.
        if (cartella == QLatin1String("/")) break;
        cartella = QFileInfo(cartella).absolutePath();
    }
    // Empty text means every check passed.
    return QString();
}

bool clsidForProgId(const QString& progId, CLSID* out) {
    if (progId.isEmpty()) return false;
    QSettings s = openStore();
    QString text =
        s.value(QStringLiteral("ProgID/") + progId + QStringLiteral("/CLSID")).toString();
    return guidFromString(text.toStdString(), out);
}

}  // namespace registry

void setFallbackLibrary(const QString& path) {
    std::lock_guard lock(loaderMutex());
    fallbackPath() = path;
}

QString fallbackLibrary() {
    std::lock_guard lock(loaderMutex());
    // An explicitly set path wins; otherwise the executable's folder is looked up again on each
    // call.
    if (!fallbackPath().isEmpty()) return fallbackPath();
    return executableDir() + QStringLiteral("/libvelmora.so");
}

HRESULT getClassObjectFromLibrary(const QString& path, REFCLSID clsid, REFIID riid, void** ppv) {
    // *ppv is cleared before any return, so callers see null on every failure.
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    std::lock_guard lock(loaderMutex());
    // The absolute path is the table key, so relative and absolute spellings of one file share one
    // entry.
    const std::string p = QFileInfo(path).absoluteFilePath().toStdString();
    auto it = loaded().find(p);
    if (it == loaded().end()) {
        if (!QFileInfo::exists(QString::fromStdString(p))) return CO_E_DLLNOTFOUND;
        // Kept mapped after its release: Qt may still hold texts that live in it.
        void* h = ::dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!h) return CO_E_DLLNOTFOUND;
        Loaded l;
        l.handle = h;
        l.getClassObject = reinterpret_cast<GetClassObjectFn>(::dlsym(h, "DllGetClassObject"));
        l.canUnload = reinterpret_cast<CanUnloadFn>(::dlsym(h, "DllCanUnloadNow"));
        // A library without DllGetClassObject is closed and not recorded, so a later call tries it
        // again.
        if (!l.getClassObject) {
            ::dlclose(h);
            return CO_E_ERRORINDLL;
        }
        it = loaded().emplace(p, l).first;
    }
    // The call runs with the loader mutex held, so the library's DllGetClassObject must not call
    // back into the loader.
    return it->second.getClassObject(clsid, riid, ppv);
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Only in-process activation exists; any context without CLSCTX_INPROC_SERVER reports the
    // class as not registered.
    if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
    QString lib = registry::libraryFor(clsid);
    HRESULT hr = REGDB_E_CLASSNOTREG;
    if (!lib.isEmpty()) {
        const QString motivo = registry::motivoRifiuto(lib);
        if (!motivo.isEmpty()) {
            avviso(QStringLiteral("libreria registrata \"%1\" rifiutata (%2): si usa quella "
                                  "installata con il programma")
                       .arg(lib, motivo));
            hr = CO_E_DLLNOTFOUND;
        } else {
            hr = getClassObjectFromLibrary(lib, clsid, riid, ppv);
            // CLASS_E_CLASSNOTAVAILABLE means the library loaded but does not serve this class; it
            // is returned without a warning and without a fallback.
            if (FAILED(hr) && hr != CLASS_E_CLASSNOTAVAILABLE)
                avviso(QStringLiteral("la libreria registrata \"%1\" non si carica (codice "
                                      "0x%2): si usa quella installata con il programma")
                           .arg(lib)
                           .arg(static_cast<uint32_t>(hr), 8, 16, QLatin1Char('0')));
        }
    }
    // A registration left behind by a moved build falls back like a missing one.
    if (FAILED(hr) && hr != CLASS_E_CLASSNOTAVAILABLE) {
        // fallbackLibrary() is evaluated before getClassObjectFromLibrary takes the mutex, so the
        // two locks never nest.
        HRESULT fb = getClassObjectFromLibrary(fallbackLibrary(), clsid, riid, ppv);
        // A successful fallback returns its result. A failed fallback keeps the registered
        // library's error when one was registered. With no registration, the fallback's error is
        // returned, with CO_E_DLLNOTFOUND turned into REGDB_E_CLASSNOTREG. Example: no
        // registration and no libvelmora.so gives REGDB_E_CLASSNOTREG.
        if (SUCCEEDED(fb) || lib.isEmpty()) hr = fb == CO_E_DLLNOTFOUND ? REGDB_E_CLASSNOTREG : fb;
    }
    return hr;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Aggregation is refused before any library is loaded.
    if (outer) return CLASS_E_NOAGGREGATION;
    IClassFactory* factory = nullptr;
    HRESULT hr =
        CoGetClassObject(clsid, context, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return hr;
    hr = factory->CreateInstance(nullptr, riid, ppv);
    // The factory reference from CoGetClassObject is released whatever CreateInstance returned.
    factory->Release();
    return hr;
}

HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* out) {
    if (!progId || !out) return E_INVALIDARG;
    QString name = QString::fromUtf16(progId);
    // Every lookup failure, an unregistered name included, is reported as CO_E_CLASSSTRING.
    return registry::clsidForProgId(name, out) ? S_OK : CO_E_CLASSSTRING;
}

void CoFreeUnusedLibraries() {
    std::lock_guard lock(loaderMutex());
    for (auto it = loaded().begin(); it != loaded().end();) {
        // Libraries without DllCanUnloadNow stay loaded; erase returns the next iterator, so the
        // walk continues past a removed entry.
        if (it->second.canUnload && it->second.canUnload() == S_OK) {
            ::dlclose(it->second.handle);
            it = loaded().erase(it);
        } else {
            ++it;
        }
    }
}

BSTR toBstr(const QString& s) {
    // The length is passed explicitly, so embedded zero characters survive.
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.utf16()),
                             static_cast<uint32_t>(s.size()));
}

QString fromBstr(BSTR s) {
    if (!s) return QString();
    // The BSTR's stored length bounds the copy, so embedded zeros are kept.
    return QString::fromUtf16(s, static_cast<qsizetype>(SysStringLen(s)));
}

}  // namespace com
