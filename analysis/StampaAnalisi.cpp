/*
 * Prints an analysis through an in-process COM print component and turns its HRESULT failures into
 * Italian messages. StampaAnalisi creates the component and sets preview, an optional printer and
 * output file, fixed document headers and portrait orientation. It then sends each line from
 * buildPrintLines as one StampaTesto call and closes with EndDoc. Failures in setup and text calls
 * do not stop the run: the step lambda keeps only the latest failing HRESULT, which is reported
 * once at the end through the Prompter. A wait cursor is shown for the whole call when the
 * application has a GUI.
 */
#include "StampaAnalisi.h"

#include <QCursor>
#include <QGuiApplication>

#include "DatiAnalisi.h"
#include "IUscitaStampa.h"
#include "PrintLayout.h"
#include "Prompter.h"
#include "_clsModStampa.h"

using namespace com;

namespace {

// A string argument passed by reference, freed when it goes.
class Bstr {
public:
    // Copies the UTF-16 code units with an explicit length, so embedded null characters in the
    // QString are kept.
    explicit Bstr(const QString& s)
        : b(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.utf16()), s.size())) {}
    ~Bstr() { SysFreeString(b); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    // Taking the address yields the BSTR slot itself, so `&nome` passes it where the component's
    // methods take a BSTR pointer; copying is deleted so the string is freed exactly once.
    BSTR* operator&() { return &b; }

private:
    BSTR b;
};

class Hourglass {
public:
    // Only a QGuiApplication has an override cursor, so a console run skips both cursor calls; the
    // destructor restores the cursor on every return path of StampaAnalisi.
    Hourglass() : gui(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (gui) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Hourglass() {
        if (gui) QGuiApplication::restoreOverrideCursor();
    }

private:
    bool gui;
};

}  // namespace

// Known COM codes map to fixed texts; any other code falls through to the two formats below.
QString descrizioneErroreStampa(long hr) {
    const auto code = static_cast<uint32_t>(hr);
    switch (code) {
        case static_cast<uint32_t>(REGDB_E_CLASSNOTREG):
        case static_cast<uint32_t>(CLASS_E_CLASSNOTAVAILABLE):
            return QStringLiteral("Il componente ActiveX non può creare l'oggetto");
        case static_cast<uint32_t>(E_NOINTERFACE):
            return QStringLiteral("Interfaccia non supportata");
        case static_cast<uint32_t>(E_OUTOFMEMORY):
            return QStringLiteral("Memoria esaurita");
        case static_cast<uint32_t>(E_INVALIDARG):
            return QStringLiteral("Argomento non valido");
        case static_cast<uint32_t>(E_NOTIMPL):
            return QStringLiteral("Funzione non disponibile");
        default:
            break;
    }
    // Codes with 0x800A in the high 16 bits show only their low 16 bits in decimal: 0x800A0035
    // gives "Errore 53 nella libreria di stampa".
    if ((code & 0xFFFF0000u) == 0x800A0000u)
        return QStringLiteral("Errore %1 nella libreria di stampa").arg(code & 0xFFFF);
    // Any other code is shown as eight zero-padded hex digits.
    return QStringLiteral("Errore nella libreria di stampa (0x%1)")
        .arg(code, 8, 16, QLatin1Char('0'))
        .toUpper();
}

QString StampaAnalisi(const DatiAnalisi& d, platform::Prompter& prompter,
                      const OpzioniStampa& opzioni) {
    Hourglass hourglass;
    HRESULT last = S_OK;
    // A later failure overwrites an earlier one and a success never clears it, so only the last
    // failing call is reported.
    auto step = [&](HRESULT hr) {
        if (FAILED(hr)) last = hr;
    };

    velmora::_clsModStampa* job = nullptr;
    step(CoCreateInstance(velmora::CLSID_clsModStampa, nullptr, CLSCTX_INPROC_SERVER,
                          velmora::IID__clsModStampa, reinterpret_cast<void**>(&job)));
    if (!job) {
        // Every call would fail: say so once and print nothing.
        const QString why = descrizioneErroreStampa(last);
        prompter.message(why, platform::vbCritical);
        return why;
    }

    VARIANT_BOOL anteprima = opzioni.anteprima ? VARIANT_TRUE : VARIANT_FALSE;
    step(job->put_Anteprima(&anteprima));
    // The output interface is queried only when a printer or file was asked for; if the component
    // does not provide it, neither option is applied and printing goes on.
    if (!opzioni.stampante.isEmpty() || !opzioni.fileUscita.isEmpty()) {
        velmora::IUscitaStampa* uscita = nullptr;
        step(job->QueryInterface(velmora::IID_IUscitaStampa, reinterpret_cast<void**>(&uscita)));
        if (uscita) {
            if (!opzioni.stampante.isEmpty()) {
                Bstr nome(opzioni.stampante);
                VARIANT_BOOL trovata = VARIANT_FALSE;
                // trovata starts false, so a failing SelezionaStampante call also ends the print
                // here.
                step(uscita->SelezionaStampante(&nome, &trovata));
                if (!trovata) {
                    // Not on another printer than the one asked for.
                    uscita->Release();
                    job->Release();
                    const QString why =
                        QStringLiteral("Stampante \"%1\" non disponibile").arg(opzioni.stampante);
                    prompter.message(why, platform::vbCritical);
                    return why;
                }
            }
            if (!opzioni.fileUscita.isEmpty()) {
                Bstr percorso(opzioni.fileUscita);
                step(uscita->put_FileUscita(&percorso));
            }
            uscita->Release();
        }
    }
    {
        Bstr software(QStringLiteral("Software: ") + QStringLiteral("Tessaro"));
        step(job->put_NomeSoftware(&software));
        Bstr tipo(QStringLiteral("Analisi dei Carichi D.M. 14/01/2008"));
        step(job->put_TipoDocumento(&tipo));
        Bstr nome(QStringLiteral("Senza Nome"));
        step(job->put_NomeDocumento(&nome));
        velmora::OrientamentoDelFoglio verticale = velmora::Verticale;
        step(job->put_Orientation(&verticale));
    }

    VARIANT_BOOL attivo = VARIANT_TRUE;
    // Each print line goes to the component as one text specification; attivo stays true for every
    // call.
    for (const PrintLine& line : buildPrintLines(d)) {
        Bstr specifica(line.specifica());
        step(job->StampaTesto(&specifica, &attivo));
    }

    QString why;
    // Earlier failures are shown, but the document is still closed with EndDoc below.
    if (FAILED(last)) {
        why = descrizioneErroreStampa(last);
        prompter.message(why, platform::vbCritical);
    }
    const HRESULT end = job->EndDoc();
    // An EndDoc failure is returned only when nothing failed before, and it is not shown through
    // the prompter; an empty return means success.
    if (FAILED(end) && why.isEmpty()) why = descrizioneErroreStampa(end);
    job->Release();
    return why;
}
