/*
 * Runs the "design" and "preview" commands. It checks the arguments, the display and the file,
 * then loads the print library through its class factory. It hands a new print job the names and
 * the folder, reads the model when there is one, and opens the job's window. It returns 2 for
 * wrong usage, 1 for any failure and 0 otherwise.
 */
#include "FinestraCli.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "Registry.h"
#include "_clsModStampa.h"

namespace velmora::anteprima {

namespace {
void err(const QString& s) {
    std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData());
}
}  // namespace

int comandoFinestra(int argc, char** argv) {
    // "design" takes an optional file and "preview" needs one: design alone passes with argc 2,
    // preview alone does not, and a file argument beginning with '-' is refused as an option.
    const bool design = argc > 1 && qstrcmp(argv[1], "design") == 0;
    // "design" opens a new model when no file is named.
    if (argc > 3 || (argc == 3 && argv[2][0] == '-') || (argc < 3 && !design)) {
        err(design ? QStringLiteral("Uso: velmora design [FILE]")
                   : QStringLiteral("Uso: velmora preview FILE"));
        return 2;
    }
    // This is checked before QApplication is built, since Qt cannot open a window without one of
    // these set.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        err(QStringLiteral("velmora: nessuno schermo disponibile per aprire la finestra"));
        return 1;
    }
    QApplication app(argc, argv);
    const QString file = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QFileInfo fi(file);
    // The designer may be given the name of a model still to be made: "Salva" writes it.
    const bool daFare = design && !file.isEmpty() && !fi.exists();
    // A model still to be made needs an existing folder, so that the later save has somewhere to
    // write.
    if (daFare && !fi.absoluteDir().exists()) {
        err(QStringLiteral("velmora: la cartella \"%1\" non esiste").arg(fi.absolutePath()));
        return 1;
    }
    // An existing name must be a readable regular file, so a directory is refused here.
    if (!file.isEmpty() && !daFare && (!fi.isFile() || !fi.isReadable())) {
        err(QStringLiteral("velmora: impossibile leggere il file \"%1\"").arg(file));
        return 1;
    }

    const QString libreria =
        QCoreApplication::applicationDirPath() + QStringLiteral("/libvelmora.so");
    com::IClassFactory* fabbrica = nullptr;
    if (com::getClassObjectFromLibrary(libreria, CLSID_clsModStampa, com::IID_IClassFactory,
                                       reinterpret_cast<void**>(&fabbrica)) < 0 ||
        !fabbrica) {
        err(QStringLiteral("velmora: impossibile caricare la libreria \"%1\"").arg(libreria));
        return 1;
    }
    _clsModStampa* job = nullptr;
    const com::HRESULT hr =
        fabbrica->CreateInstance(nullptr, IID__clsModStampa, reinterpret_cast<void**>(&job));
    // The factory is released as soon as the instance has been asked for, whether or not creation
    // worked.
    fabbrica->Release();
    if (hr < 0 || !job) {
        err(QStringLiteral("velmora: impossibile creare il lavoro di stampa"));
        return 1;
    }
    // The document's pages as the library reads them; its own messages report
    // what it cannot read.
    com::VARIANT_BOOL si = com::VARIANT_TRUE;
    job->put_Anteprima(&si);
    com::BSTR software = com::toBstr(QStringLiteral("Velmora"));
    com::BSTR nome =
        com::toBstr(file.isEmpty() ? QStringLiteral("Senza Nome") : fi.absoluteFilePath());
    job->put_NomeSoftware(&software);
    job->put_NomeDocumento(&nome);
    com::SysFreeString(software);
    com::SysFreeString(nome);
    // The type begins with "Modello", which modoModello tests to put the window in model mode.
    if (design) {
        com::BSTR tipo = com::toBstr(QStringLiteral("Modello Generico"));
        job->put_TipoDocumento(&tipo);
        com::SysFreeString(tipo);
    }
    // The file dialogs open where the file is.
    com::BSTR cartella = com::toBstr(file.isEmpty() ? QDir::currentPath() : fi.absolutePath());
    job->put_nomedir(&cartella);
    com::SysFreeString(cartella);
    // A model still to be made is not read, so the designer starts empty.
    if (!file.isEmpty() && !daFare) job->LeggiModello();
    const com::HRESULT aperta = job->AvviaCreaModuli();
    job->Release();
    return aperta < 0 ? 1 : 0;
}

}  // namespace velmora::anteprima
