// The library as a client meets it: loaded at run time, registered, created by
// class identity and by name, driven through its interface and released.

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Registry.h"
#include "_clsModStampa.h"

using namespace com;
using namespace velmora;

namespace {
// Exercises the component library the way a client uses it: its exported entry points are called
// by name through a dlopen handle, the class is registered in the per-user store and looked up by
// ProgID, job objects come from CoCreateInstance or a class factory, are driven through the
// interface methods and released. Library, Bstr and create() are small helpers for loading entry
// points, owning strings and creating instances. Registrations and the fallback library are shared
// state, so the tests that set them clear them again at their end. kLibrary is the built library's
// path, used both as the dlopen target and as the fallback library.
const QString kLibrary = QStringLiteral(TESSARO_TEST_BIN_DIR "/libvelmora.so");

// The library's own entry points, loaded as any client loads them.
struct Library {
    // RTLD_NOW resolves every symbol at load, so a missing symbol fails here rather than at a
    // later call; RTLD_NODELETE keeps the code mapped after dlclose, so objects created from it
    // stay usable once a Library goes out of scope.
    void* handle =
        dlopen(kLibrary.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // Looks up a no-argument entry point returning HRESULT; a name the library does not export
    // gives E_FAIL instead of a call through a null pointer.
    HRESULT call(const char* name) {
        auto f = reinterpret_cast<HRESULT (*)()>(dlsym(handle, name));
        return f ? f() : E_FAIL;
    }
    ~Library() {
        if (handle) dlclose(handle);
    }
};

// Owns one BSTR made by toBstr and frees it on destruction; interface methods taking BSTR* are
// passed &b.
struct Bstr {
    BSTR b;
    explicit Bstr(const QString& s) : b(toBstr(s)) {}
    ~Bstr() { SysFreeString(b); }
};

// The EXPECT records a failed activation without stopping the test, so callers must check for
// null; a non-null result carries one reference that the caller releases.
_clsModStampa* create() {
    _clsModStampa* job = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_clsModStampa, nullptr, CLSCTX_INPROC_SERVER,
                                  IID__clsModStampa, reinterpret_cast<void**>(&job));
    EXPECT_EQ(hr, S_OK);
    return job;
}
}  // namespace

TEST(Component, RegistersAndUnregistersInTheUserStore) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    // Registration must record the absolute path of the library that was actually loaded, and the
    // ProgID must map back to the same class id.
    ASSERT_EQ(lib.call("DllRegisterServer"), S_OK);
    EXPECT_EQ(registry::libraryFor(CLSID_clsModStampa), QFileInfo(kLibrary).absoluteFilePath());
    CLSID byName;
    ASSERT_EQ(CLSIDFromProgID(ProgID_clsModStampa, &byName), S_OK);
    EXPECT_EQ(byName, CLSID_clsModStampa);

    ASSERT_EQ(lib.call("DllUnregisterServer"), S_OK);
    EXPECT_TRUE(registry::libraryFor(CLSID_clsModStampa).isEmpty());
    // Once unregistered, the ProgID no longer resolves and lookup reports CO_E_CLASSSTRING.
    EXPECT_EQ(CLSIDFromProgID(ProgID_clsModStampa, &byName), CO_E_CLASSSTRING);
    // Only the four entry points are published.
    EXPECT_EQ(dlsym(lib.handle, "_ZN7velmora12clsModStampaC1Ev"), nullptr);
}

TEST(Component, CreatedDrivenAndReleasedAsAClientDoes) {
    {
        // The Library closes at the end of this block; activation below finds the library again
        // through the registration it just wrote.
        Library lib;
        ASSERT_EQ(lib.call("DllRegisterServer"), S_OK);
    }
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(ProgID_clsModStampa, &clsid), S_OK);
    _clsModStampa* job = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID__clsModStampa,
                               reinterpret_cast<void**>(&job)),
              S_OK);
    ASSERT_NE(job, nullptr);

    IUnknown* unk = nullptr;
    // A successful QueryInterface adds a reference, released at the end of this block; an
    // unsupported interface must both fail and leave the out pointer null.
    ASSERT_EQ(job->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk)), S_OK);
    void* none = nullptr;
    EXPECT_EQ(job->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    unk->Release();

    VARIANT_BOOL yes = VARIANT_TRUE;
    ASSERT_EQ(job->put_Anteprima(&yes), S_OK);
    Bstr name(QStringLiteral("Relazione"));
    job->put_NomeDocumento(&name.b);
    // The command line is a run of |key=value| pairs; the same line feeds the text, line and
    // extraction calls below.
    Bstr line(QStringLiteral("|Testo=ANALISI DEI CARICHI|x1=10,00|y1=20,00|"));
    EXPECT_EQ(job->StampaTesto(&line.b, &yes), S_OK);
    EXPECT_EQ(job->stampaLinea(&line.b, &yes), S_OK);
    EXPECT_EQ(job->NewPage(), S_OK);
    EXPECT_EQ(job->StampaTesto(&line.b, &yes), S_OK);
    // After NewPage the current page is 2 while the preview page total stays 1; only EndDoc brings
    // the total to 2.
    int16_t page = 0;
    job->get_Page(&page);
    EXPECT_EQ(page, 2);
    int32_t pages = 0;
    job->get_PagineTotAnteprima(&pages);
    EXPECT_EQ(pages, 1);

    Bstr key(QStringLiteral("x1="));
    VARIANT v;
    // Asking for "x1=" returns the text after it, "10,00", as a BSTR; a key not on the line still
    // returns S_OK but leaves the variant VT_EMPTY.
    ASSERT_EQ(job->Estrai_Valore(&key.b, &line.b, &v), S_OK);
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(fromBstr(v.bstrVal), QStringLiteral("10,00"));
    // Frees the BSTR before v is reused for the next extraction.
    VariantClear(&v);
    Bstr absent(QStringLiteral("Col="));
    ASSERT_EQ(job->Estrai_Valore(&absent.b, &line.b, &v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);

    Bstr lower(QStringLiteral("linea"));
    VARIANT_BOOL valid = VARIANT_TRUE;
    // The lower-case spelling is rejected, while "Linea" is the form used elsewhere in these
    // tests.
    job->ComandoValido(&lower.b, &valid);
    EXPECT_EQ(valid, VARIANT_FALSE);

    // Measured in the surface's font, in millimetres.
    float w = 0;
    EXPECT_EQ(job->TextWidth(&line.b, &w), S_OK);
    EXPECT_GT(w, 0.0f);

    // The headless window opens and closes; the document then has two pages.
    EXPECT_EQ(job->EndDoc(), S_OK);
    job->get_PagineTotAnteprima(&pages);
    EXPECT_EQ(pages, 2);

    QTemporaryDir dir;
    Bstr file(dir.filePath("relazione.DSS"));
    job->put_NomeDocumento(&file.b);
    // Saves to the path just set as the document name; the file is expected to hold four header
    // lines ending in CR LF.
    EXPECT_EQ(job->SalvaModello(), S_OK);
    QFile saved(dir.filePath("relazione.DSS"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().count("OGGETTO  : \r\n"), 4);

    BSTR got = nullptr;
    // The returned BSTR is a fresh string the caller must free.
    job->get_NomeDocumento(&got);
    EXPECT_EQ(fromBstr(got), dir.filePath("relazione.DSS"));
    SysFreeString(got);

    // Zero means this was the last reference; CoFreeUnusedLibraries may then unload libraries that
    // answer DllCanUnloadNow with S_OK.
    EXPECT_EQ(job->Release(), 0u);
    CoFreeUnusedLibraries();
}

// Creates the job through create() and checks calls that fail or do nothing: an unrecorded command
// class, a failing AvviaCreaModuli, and E_INVALIDARG for the "Altro" argument.
TEST(Component, DirectJobBehaviour) {
    _clsModStampa* job = create();
    ASSERT_NE(job, nullptr);
    Bstr spec(QStringLiteral("|x1=1|"));
    Bstr kind(QStringLiteral("Linea"));
    VARIANT_BOOL recorded = VARIANT_TRUE;
    EXPECT_EQ(job->AggiungiClasseComando(&kind.b, &spec.b, &recorded), S_OK);
    EXPECT_EQ(recorded, VARIANT_FALSE);
    EXPECT_TRUE(FAILED(job->AvviaCreaModuli()));
    VARIANT_BOOL yes = VARIANT_TRUE;
    // A text without a size draws nothing, so no document is started.
    EXPECT_EQ(job->StampaTesto(&spec.b, &yes), S_OK);
    Bstr other(QStringLiteral("Altro"));
    EXPECT_EQ(job->StampaRiepilogoIVA(&spec.b, &other.b, &yes), E_INVALIDARG);
    job->Release();
}

// DllCanUnloadNow must answer S_OK only when no object, class object or server lock is
// outstanding.
TEST(Component, UnloadAnswerFollowsObjectsAndLocks) {
    Library lib;
    auto getClassObject = reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(
        dlsym(lib.handle, "DllGetClassObject"));
    ASSERT_NE(getClassObject, nullptr);
    EXPECT_EQ(lib.call("DllCanUnloadNow"), S_OK);

    IClassFactory* factory = nullptr;
    // Passing the interface id where a class id belongs must be refused with
    // CLASS_E_CLASSNOTAVAILABLE.
    EXPECT_EQ(
        getClassObject(IID__clsModStampa, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
        CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(
        getClassObject(CLSID_clsModStampa, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
        S_OK);
    EXPECT_EQ(lib.call("DllCanUnloadNow"), S_FALSE);  // the class object is held
    _clsModStampa* a = nullptr;
    _clsModStampa* b = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID__clsModStampa, reinterpret_cast<void**>(&a)),
              S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID__clsModStampa, reinterpret_cast<void**>(&b)),
              S_OK);
    // Any non-null outer unknown requests aggregation, which the factory refuses with
    // CLASS_E_NOAGGREGATION.
    IUnknown* outer = reinterpret_cast<IUnknown*>(a);
    void* agg = nullptr;
    EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, &agg), CLASS_E_NOAGGREGATION);
    factory->LockServer(1);
    factory->Release();
    a->AddRef();
    // AddRef raised the count to 2, so the two Releases return 1 and then 0.
    EXPECT_EQ(a->Release(), 1u);
    EXPECT_EQ(a->Release(), 0u);
    EXPECT_EQ(lib.call("DllCanUnloadNow"), S_FALSE);  // b alive, server locked
    b->Release();
    EXPECT_EQ(lib.call("DllCanUnloadNow"), S_FALSE);  // still locked
    // A new class object is fetched only to balance LockServer(1); after unlocking and releasing
    // it nothing is left and unloading is allowed.
    getClassObject(CLSID_clsModStampa, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    factory->LockServer(0);
    factory->Release();
    EXPECT_EQ(lib.call("DllCanUnloadNow"), S_OK);
}

TEST(Component, ActivationFallsBackToTheLibraryBesideTheProgram) {
    // A registration left by a moved build points nowhere.
    ClassRegistration stale;
    stale.clsid = CLSID_clsModStampa;
    stale.progId = QString::fromUtf16(ProgID_clsModStampa);
    stale.libraryPath = QStringLiteral("/nonexistent/libvelmora.so");
    // The registration names a library that does not exist, so activation can succeed only through
    // the fallback library set next.
    ASSERT_TRUE(registry::registerClass(stale));
    setFallbackLibrary(kLibrary);
    _clsModStampa* job = create();
    ASSERT_NE(job, nullptr);
    job->Release();

    // Nothing registered, no library: the class is not registered.
    registry::unregisterClass(CLSID_clsModStampa, stale.progId);
    setFallbackLibrary(QStringLiteral("/nonexistent/other.so"));
    void* p = nullptr;
    // With no registration and a fallback that does not exist, activation reports
    // REGDB_E_CLASSNOTREG and leaves the out pointer null.
    EXPECT_EQ(
        CoCreateInstance(CLSID_clsModStampa, nullptr, CLSCTX_INPROC_SERVER, IID__clsModStampa, &p),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(p, nullptr);
    // An empty fallback restores the default, the library in the program's own folder.
    setFallbackLibrary(QString());
    // The default fallback is the library beside this program (both land in bin/).
    job = create();
    ASSERT_NE(job, nullptr);
    job->Release();
}

TEST(ComponentTypes, StringsVariantsAndArrays) {
    BSTR s = SysAllocString(u"perché");
    // Lengths count UTF-16 units: "perché" is 6, and the embedded NUL below still counts, giving
    // 3.
    EXPECT_EQ(SysStringLen(s), 6u);
    EXPECT_EQ(fromBstr(s), QStringLiteral("perché"));
    BSTR withNul = SysAllocStringLen(u"a\0b", 3);
    EXPECT_EQ(SysStringLen(withNul), 3u);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(fromBstr(nullptr), QString());
    // Freeing a null BSTR must be accepted without effect.
    SysFreeString(nullptr);

    VARIANT a;
    a.vt = VT_BSTR;
    a.bstrVal = s;
    VARIANT b;
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    // VariantCopy duplicates the string rather than sharing it, so each variant is cleared on its
    // own.
    EXPECT_NE(b.bstrVal, a.bstrVal);
    EXPECT_EQ(fromBstr(b.bstrVal), QStringLiteral("perché"));
    VariantClear(&a);
    VariantClear(&b);
    EXPECT_EQ(b.vt, VT_EMPTY);

    // A vector with lower bound 1 and 3 elements spans indices 1 to 3; indices 4 and 0 both give
    // DISP_E_BADINDEX.
    SAFEARRAY* arr = SafeArrayCreateVector(VT_BSTR, 1, 3);
    ASSERT_NE(arr, nullptr);
    LONG lo = 0, hi = 0;
    SafeArrayGetLBound(arr, 1, &lo);
    SafeArrayGetUBound(arr, 1, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
    LONG i = 2;
    EXPECT_EQ(SafeArrayPutElement(arr, &i, withNul), S_OK);
    BSTR back = nullptr;
    // The element comes back as a new BSTR, freed by the caller.
    EXPECT_EQ(SafeArrayGetElement(arr, &i, &back), S_OK);
    EXPECT_EQ(SysStringLen(back), 3u);
    SysFreeString(back);
    LONG out = 4;
    EXPECT_EQ(SafeArrayPutElement(arr, &out, withNul), DISP_E_BADINDEX);
    out = 0;
    EXPECT_EQ(SafeArrayGetElement(arr, &out, &back), DISP_E_BADINDEX);
    // A zero-element vector is not created.
    EXPECT_EQ(SafeArrayCreateVector(VT_I4, 0, 1), nullptr);
    VARIANT va;
    va.vt = VT_ARRAY | VT_BSTR;
    va.parray = arr;
    VARIANT vb;
    ASSERT_EQ(VariantCopy(&vb, &va), S_OK);
    // Copying an array variant duplicates the array itself, keeping its 3 elements.
    EXPECT_NE(vb.parray, arr);
    EXPECT_EQ(vb.parray->cElements, 3u);
    VariantClear(&va);
    VariantClear(&vb);
    SysFreeString(withNul);
}

TEST(ComponentTypes, GuidText) {
    GUID g;
    // Accepts the text with or without braces and in either letter case; the bad cases below are
    // empty, one digit short, a wrong separator, a non-hex digit and a missing closing brace.
    ASSERT_TRUE(guidFromString("{21a92faf-e7d7-4945-abee-4a9065928cf9}", &g));
    EXPECT_EQ(g, CLSID_clsModStampa);
    EXPECT_TRUE(guidFromString("21A92FAF-E7D7-4945-ABEE-4A9065928CF9", &g));
    for (const char* bad :
         {"", "{21A92FAF-E7D7-4945-ABEE-4A9065928CF}", "{21A92FAF_E7D7-4945-ABEE-4A9065928CF9}",
          "{21A92FAF-E7D7-4945-ABEE-4A9065928CFG}", "{21A92FAF-E7D7-4945-ABEE-4A9065928CF9"})
        EXPECT_FALSE(guidFromString(bad, &g)) << bad;
    // The error number survives the round trip through an HRESULT, which is a failure code.
    EXPECT_EQ(errorNumberFromHresult(hresultFromErrorNumber(91)), 91);
    EXPECT_TRUE(FAILED(hresultFromErrorNumber(91)));
}

// motivoRifiuto returns an empty string for an accepted path and a reason otherwise.
TEST(Component, RegisteredLibrariesOnlyFromSafePlaces) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A copy of the library in folders and with modes of each kind.
    auto copia = [&](const QString& rel, QFile::Permissions fileMode) {
        const QString path = dir.filePath(rel);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(kLibrary, path));
        QFile::setPermissions(path, fileMode);
        return path;
    };
    const QFile::Permissions mine = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    // The temporary folder is 0755 so only each case's own folder or file mode decides the
    // outcome: a world-writable file or folder is refused, including any folder higher up the
    // path, unless the folder is sticky (01777).
    const QString buona = copia("ok/libvelmora.so", mine);
    const QString scrivibile = copia("ok2/libvelmora.so", mine | QFile::WriteOther);
    const QString inCartellaAperta = copia("aperta/libvelmora.so", mine);
    ::chmod(QFile::encodeName(dir.filePath("aperta")).constData(), 0777);
    const QString inCartellaSticky = copia("sticky/libvelmora.so", mine);
    ::chmod(QFile::encodeName(dir.filePath("sticky")).constData(), 01777);
    const QString sottoCartellaAperta = copia("aperta/sotto/libvelmora.so", mine);
    ::chmod(QFile::encodeName(dir.filePath("aperta")).constData(), 0777);

    struct Caso {
        QString path;
        bool accettata;
    };
    const Caso casi[] = {
        {buona, true},
        {inCartellaSticky, true},
        {QStringLiteral("libvelmora.so"), false},  // relative
        {QStringLiteral("./ok/libvelmora.so"), false},
        {dir.filePath("ok"), false},  // a folder
        {dir.filePath("manca.so"), false},
        {scrivibile, false},
        {inCartellaAperta, false},
        {sottoCartellaAperta, false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(registry::motivoRifiuto(c.path).isEmpty(), c.accettata) << c.path.toStdString();

    // Activation refuses it, says so naming the path, and falls back.
    ClassRegistration reg;
    reg.clsid = CLSID_clsModStampa;
    reg.progId = QString::fromUtf16(ProgID_clsModStampa);
    reg.libraryPath = inCartellaAperta;
    // The registered library sits in a world-writable folder, so activation must refuse it, print
    // its path to standard error and use the fallback library instead.
    ASSERT_TRUE(registry::registerClass(reg));
    setFallbackLibrary(kLibrary);
    testing::internal::CaptureStderr();
    _clsModStampa* job = create();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(job, nullptr);
    job->Release();
    EXPECT_NE(err.find(inCartellaAperta.toStdString()), std::string::npos) << err;
    registry::unregisterClass(CLSID_clsModStampa, reg.progId);
    setFallbackLibrary(QString());
}
