// The library's component entry points: registration in the per-user store,
// the class object of clsModStampa, and the unload answer.

#include <QApplication>
#include <QFileInfo>

#include <dlfcn.h>

#include <atomic>
#include <memory>

#include "Errore.h"
#include "Prompter.h"
#include "QtDialoghiDesigner.h"
#include "QtPrinterDialogs.h"
#include "QtPrompter.h"
#include "Registry.h"
#include "SettingsStore.h"
#include "Translations.h"
#include "clsModStampa.h"
#include "frmStampa.h"

using namespace com;

namespace {

// Counts class-object references and LockServer locks together; DllCanUnloadNow refuses while it
// is above zero.
std::atomic<long> blocchi{0};

QString percorsoLibreria() {
    Dl_info info{};
    // dladdr on a function of this library reports the library's own file, not the executable that
    // loaded it; the result is empty when that fails.
    if (::dladdr(reinterpret_cast<void*>(&percorsoLibreria), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

// Services of a job created by a client: real dialogs when the client runs a
// widget application, console answers otherwise.
struct ServiziCondivisi {
    // Used for widget applications; console answers the prompts when there is no QApplication.
    platform::QtPrompter qt;
    platform::ConsolePrompter console;
    // One dialogs instance serves every job the factory creates.
    velmora::QtPrinterDialogs dialogs;
    velmora::QtDialoghiDesigner dialoghi;
};

// Built on first use, which happens in CreateInstance, so registering or querying the library
// creates no Qt objects.
ServiziCondivisi& servizi() {
    static ServiziCondivisi s;
    return s;
}

// The single class object is a global. Its reference count is the shared blocchi counter, not a
// count of its own.
class Fabbrica final : public IClassFactory {
public:
    // IUnknown and IClassFactory give the same pointer, and each successful query adds a
    // reference.
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The class object lives as long as the library; references only keep it loaded.
    ULONG AddRef() override { return static_cast<ULONG>(++blocchi); }
    // Release never deletes; it only lowers the count that DllCanUnloadNow checks.
    ULONG Release() override { return static_cast<ULONG>(--blocchi); }

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        velmora::clsModStampa::Servizi s;
        // A QGuiApplication without widgets is not a QApplication, so such clients get console
        // answers and no dialogs or preview window.
        const bool finestre = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        s.prompter = finestre ? static_cast<platform::Prompter*>(&servizi().qt)
                              : static_cast<platform::Prompter*>(&servizi().console);
        if (finestre) {
            s.dialogs = &servizi().dialogs;
            s.dialoghi = &servizi().dialoghi;
            // The preview window is built only when the job asks for one, not when the job is
            // created.
            s.window = []() -> std::unique_ptr<velmora::PreviewWindow> {
                // A client that did not load Qt's Italian texts still gets Italian buttons.
                platform::installItalianQtTranslations();
                return std::make_unique<velmora::frmStampa>(
                    velmora::frmStampa::Servizi{&servizi().qt, &platform::userSettings(), nullptr});
            };
        }
        velmora::clsModStampa* job = nullptr;
        // Construction runs through protetto; any result other than S_OK is returned and job is
        // not used.
        const HRESULT creato = velmora::protetto([&] {
            job = new velmora::clsModStampa(std::move(s));
            return S_OK;
        });
        if (creato != S_OK) return creato;
        HRESULT hr = job->QueryInterface(riid, ppv);
        // The job is released after the query, so the reference handed out by QueryInterface is
        // what keeps it alive.
        job->Release();
        return hr;
    }
    // Locks share the reference counter, so a client can keep the library loaded without holding a
    // factory pointer.
    HRESULT LockServer(int32_t lock) override {
        if (lock)
            ++blocchi;
        else
            --blocchi;
        return S_OK;
    }
};

// Static storage: DllGetClassObject hands out this object and never a new one.
Fabbrica fabbrica;

ClassRegistration registrazione() {
    ClassRegistration r;
    r.clsid = velmora::CLSID_clsModStampa;
    r.progId = QString::fromUtf16(velmora::ProgID_clsModStampa);
    // The registered path is the file this code actually runs from, so the store points at the
    // copy that ran DllRegisterServer.
    r.libraryPath = percorsoLibreria();
    r.description = QStringLiteral("clsModStampa");
    r.libid = velmora::LIBID_Velmora;
    r.typeLibraryName = velmora::titoloLibreria();
    return r;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    ClassRegistration r = registrazione();
    // Without a known library path nothing is written to the store.
    if (r.libraryPath.isEmpty()) return SELFREG_E_CLASS;
    return registry::registerClass(r) ? S_OK : SELFREG_E_CLASS;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
    return registry::unregisterClass(velmora::CLSID_clsModStampa,
                                     QString::fromUtf16(velmora::ProgID_clsModStampa))
               ? S_OK
               : SELFREG_E_CLASS;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid,
                                                                            REFIID riid,
                                                                            void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Any other class gets CLASS_E_CLASSNOTAVAILABLE, which the loader returns without trying the
    // fallback library.
    if (!(clsid == velmora::CLSID_clsModStampa)) return CLASS_E_CLASSNOTAVAILABLE;
    return fabbrica.QueryInterface(riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
    // Live job objects, factory references and server locks all keep the library loaded; S_FALSE
    // means it must stay.
    return (velmora::clsModStampa::oggettiVivi() == 0 && blocchi.load() == 0) ? S_OK : S_FALSE;
}
