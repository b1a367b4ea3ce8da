/*
 * Drives one print job, either straight to the system printer or, in preview mode, by recording
 * each drawing command as a name and a specification string into a list of pages that a preview
 * window later replays. The constructor fills each service the caller left empty (prompter,
 * settings, printer dialogs, other dialogs, window factory) with a headless default, then reads
 * the printer offsets and the text factor. setAnteprima(true) has to come before commands are
 * registered; endDoc then closes the recording and opens the window, and condiviso.nPagCorr and
 * PicPrinter hold meaning only while that window is open. Model files save and reload the listed
 * pages together with a printer header. The component methods at the end unpack string and variant
 * arguments, answer E_POINTER for missing out-pointers, and run work that can throw inside
 * protetto.
 */
#include "clsModStampa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>

#include <limits>

#include "BarcodeFont.h"
#include "Errore.h"
#include "ModelloStampa.h"
#include "Printer.h"
#include "Prompter.h"
#include "Registry.h"
#include "SettingsStore.h"
#include "Surface.h"
#include "ValoriComando.h"
#include "VbConv.h"

namespace velmora {

using namespace com;
using platform::vbCritical;
using platform::vbOKOnly;

namespace {
// Count of engines alive. Both constructors pass through the one that raises it, and the
// destructor lowers it; oggettiVivi reads it. It is atomic, so engines made or destroyed on
// different threads still count correctly.
std::atomic<long> oggetti{0};

const QChar LF = QLatin1Char('\n');
const QString CRLF = QStringLiteral("\r\n");

// A number with the leading blank of non-negative values.
QString conSpazio(long long n) {
    // Examples: 5 gives " 5", 0 gives " 0", -3 gives "-3". The messages rely on this blank between
    // a label and a non-negative number, as in "Errore N. 5".
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

// Two-line error text, the number line and then the description. The cycle error boxes and the
// command registration message both use it.
QString testoErrore(int n, const QString& descr) {
    return QStringLiteral("Errore N.") + conSpazio(n) + LF + descr;
}

// A null argument pointer reads as an empty text, so every setter below accepts a missing string
// without failing.
QString str(BSTR* b) {
    return b ? fromBstr(*b) : QString();
}

// Writes a text back into a by-reference string argument.
void scriviBstr(BSTR* b, const QString& s) {
    // A null pointer does nothing. Otherwise the caller's old string is freed before the new one
    // is stored, so the argument ends up owning only the new text.
    if (!b) return;
    SysFreeString(*b);
    *b = toBstr(s);
}

// Automation booleans are VARIANT_TRUE (-1) or VARIANT_FALSE (0), not 1 and 0.
VARIANT_BOOL vbool(bool b) {
    return b ? VARIANT_TRUE : VARIANT_FALSE;
}

// A coordinate passed as a variant; an empty one is 0.
double comeDouble(const VARIANT* v) {
    if (!v) return 0;
    switch (v->vt) {
        case VT_EMPTY:
            return 0;
        case VT_I2:
            return v->iVal;
        case VT_I4:
            return v->lVal;
        case VT_R4:
            return v->fltVal;
        case VT_R8:
            return v->dblVal;
        case VT_BSTR:
            return vb::CDbl(fromBstr(v->bstrVal));
        default:
            throw Errore(ErrTipo);
    }
}
}  // namespace

// Used both as the settings section for the text factor and as the caption of the generic message
// boxes.
QString titoloLibreria() {
    return QStringLiteral("Velmora");
}

// The headless window records the name of each call in calls, in order, so the sequence that
// apriFinestra follows can be checked afterwards.
void HeadlessPreviewWindow::Init(clsModStampa* engine) {
    job = engine;
    calls << QStringLiteral("Init");
}
void HeadlessPreviewWindow::ShowFirstPage() {
    calls << QStringLiteral("ShowFirstPage");
    // The shown page becomes 1 when pages are listed and 0 otherwise, which is the same rule
    // esisteObj and RimuoviComando use to tell whether a page is open.
    if (job) job->stato().nPagCorr = job->PagineTotAnteprima() > 0 ? 1 : 0;
}
void HeadlessPreviewWindow::ImpostaForm() {
    calls << QStringLiteral("ImpostaForm");
}
void HeadlessPreviewWindow::VisualizzaPagina() {
    calls << QStringLiteral("VisualizzaPagina");
}
// Returns at once instead of waiting for a user. The whileShown hook, when one is set, runs with
// the engine while the window still counts as open, that is, before apriFinestra resets nPagCorr
// and PicPrinter.
void HeadlessPreviewWindow::showModal() {
    calls << QStringLiteral("showModal");
    if (whileShown && job) whileShown(*job);
}

// Delegates with an empty Servizi, so every service receives its default in the constructor below.
clsModStampa::clsModStampa() : clsModStampa(Servizi{}) {}

// The services are filled before anything else runs, because caricaPercText reads the settings and
// any failure is reported through the prompter.
clsModStampa::clsModStampa(Servizi s) : servizi(std::move(s)) {
    ++oggetti;
    // Models naming the barcode font draw with the library's own.
    BarcodeFont::registerFont();
    // A default created here is owned by the engine, and servizi only points at it, so it lives
    // exactly as long as the engine does.
    if (!servizi.prompter) {
        prompterProprio = std::make_unique<platform::ConsolePrompter>();
        servizi.prompter = prompterProprio.get();
    }
    if (!servizi.settings) servizi.settings = &platform::userSettings();
    if (!servizi.dialogs) {
        dialogsPropri = std::make_unique<HeadlessPrinterDialogs>();
        servizi.dialogs = dialogsPropri.get();
    }
    if (!servizi.dialoghi) {
        dialoghiPropri = std::make_unique<DialoghiSenzaFinestra>();
        servizi.dialoghi = dialoghiPropri.get();
    }
    // The factory is called again each time apriFinestra runs, so every opening gets a fresh
    // window.
    if (!servizi.window) servizi.window = [] { return std::make_unique<HeadlessPreviewWindow>(); };
    stampante = std::make_unique<platform::Printer>(servizi.printerName);
    superficieStampante_ = std::make_unique<platform::PainterSurface>();
    // Output starts on the printer's surface. apriFinestra switches it to the window's picture and
    // switches it back afterwards.
    OutputStampa = &superficieStampante();
    // A failure here (a printer resolution that is not positive, or an unreadable text factor) is
    // shown once in a box. The engine is still constructed.
    try {
        getPrinterOffsets();
        caricaPercText();
    } catch (const Errore& e) {
        erroreCiclo(QStringLiteral("Errore nell'inizializzazione della Stampante"), e.numero(),
                    e.descrizione());
    }
}

clsModStampa::~clsModStampa() {
    --oggetti;
}

long clsModStampa::oggettiVivi() {
    return oggetti.load();
}

// Reads the FattoreStampa/Testo setting, with "1" when it is absent. Only a value in (0, 1] is
// kept: 0.8 stays 0.8, while 0 or 1.5 become 1. A text that is not a number makes comeNumero throw
// Errore.
void clsModStampa::caricaPercText() {
    QString t = servizi.settings->get(titoloLibreria(), QStringLiteral("FattoreStampa"),
                                      QStringLiteral("Testo"), QStringLiteral("1"));
    float v = specifica::comeNumero(t);
    fc = (v > 0 && v <= 1) ? v : 1.0f;
}

// Shows a single critical box. It does not touch UltimoErrore, errStampa or the suppression flag.
void clsModStampa::erroreCiclo(const QString& titolo, int numero, const QString& descr) {
    servizi.prompter->message(testoErrore(numero, descr), vbCritical, titolo);
}

// --- Job, pages and commands ---------------------------------------------------

void clsModStampa::setAnteprima(bool valore) {
    // true starts an empty recording: a new page list, a blank current page and registration
    // turned on. false drops the whole recording and returns output to the printer surface in
    // millimetres. Only an allocation failure is caught here, and UltimoErrore is cleared in both
    // cases.
    try {
        if (valore) {
            // The window's "Nuovo" sets it again: the client's registrations stay.
            if (!tipoObjModel) tipoObjModel = std::make_unique<TipiObjModel>();
            pagine = std::make_unique<QList<PaginaPtr>>();
            paginaCorrente = std::make_shared<ClsPagina>();
            DocumentoInAnteprima = true;
        } else {
            tipoObjModel.reset();
            pagine.reset();
            paginaCorrente.reset();
            condiviso.PicPrinter = nullptr;
            OutputStampa = &superficieStampante();
            OutputStampa->setScaleMode(platform::vbMillimeters);
            DocumentoInAnteprima = false;
        }
        registra = valore;
    } catch (const std::bad_alloc&) {
        erroreCiclo(valore ? QStringLiteral("Errore nella creazione dell'Anteprima di Stampa")
                           : QStringLiteral("Errore nella Stampa del documento"),
                    ErrMemoria, descrizioneErrore(ErrMemoria));
    }
    UltimoErrore = 0;
}

// With no recording this returns false silently. When a page is shown (nPagCorr ≥ 1) the command
// goes into that listed page, so nPagCorr 2 means (*pagine)[1]. With 0 it goes into the page being
// built. Every Errore is turned into a message and a false result, never thrown on to the caller.
bool clsModStampa::AggiungiClasseComando(const QString& TipoComando, const QString& VarComand) {
    if (!registra) return false;
    try {
        ClsPagina* target = nullptr;
        const int32_t n = condiviso.nPagCorr;
        if (n >= 1) {
            if (!pagine || n > pagine->size()) throw Errore(ErrIndice);
            target = (*pagine)[n - 1].get();
        } else {
            if (!paginaCorrente) throw Errore(ErrOggetto);
            target = paginaCorrente.get();
        }
        target->Comandi().append(std::make_shared<ClsComandi>(TipoComando, VarComand));
        return true;
    } catch (const Errore& e) {
        servizi.prompter->message(
            QStringLiteral("Errore nella registrazione del Comando di stampa:") + LF + TipoComando +
                LF + VarComand + LF + LF + testoErrore(e.numero(), e.descrizione()),
            vbCritical,
            QStringLiteral("Function Aggiungi Comando - Pag.") + conSpazio(condiviso.nPagCorr));
        return false;
    }
}

// The result tells only whether recording is on. A failed append has already been reported by its
// own message.
bool clsModStampa::registraComando(const QString& nome, const QString& spec) {
    if (!registra) return false;
    AggiungiClasseComando(nome, spec);
    return true;
}

// While recording, closes the page being built: a page-break command is appended to it, the page
// joins the list, and a blank page takes its place. When printing directly, it asks the printer
// for a new page, using the printer's own error text when it gives one. In preview mode without
// recording, nothing happens.
void clsModStampa::newPage() {
    if (registra) {
        if (!paginaCorrente || !pagine) throw Errore(ErrOggetto);
        paginaCorrente->Comandi().append(std::make_shared<ClsComandi>(nomeNewPage(), QString()));
        pagine->append(paginaCorrente);
        paginaCorrente = std::make_shared<ClsPagina>();
    } else if (!DocumentoInAnteprima) {
        if (!stampante->newPage())
            throw Errore(ErrStampante, stampante->lastError().isEmpty()
                                           ? descrizioneErrore(ErrStampante)
                                           : stampante->lastError());
    }
}

// Drops any unlisted commands on the current page and turns recording on. The newPage that follows
// then lists a page holding only the page-break command. It needs pagine to exist, otherwise
// newPage throws ErrOggetto.
void clsModStampa::aggiungiPagina() {
    paginaCorrente = std::make_shared<ClsPagina>();
    registra = true;
    newPage();
}

void clsModStampa::endDoc() {
    // Error boxes are turned back on, so the next job shows its errors even if the user chose to
    // hide them during this one.
    ErroriSoppressi = false;
    UltimoErrore = 0;
    if (!registra) {
        if (!stampante->endDoc()) {
            QString d = stampante->lastError();
            throw Errore(ErrStampante, d.isEmpty() ? descrizioneErrore(ErrStampante) : d);
        }
        return;
    }
    // The current page was never closed by newPage, so it is listed without a trailing page break
    // before the window opens.
    if (!pagine || !paginaCorrente) throw Errore(ErrOggetto);
    // A second EndDoc must not list the same page twice.
    if (pagine->isEmpty() || pagine->last() != paginaCorrente) pagine->append(paginaCorrente);
    apriFinestra(true);
}

// The order matters. Init lets the window set PicPrinter before output switches to it. The
// designer gets at least one page before the first page is shown. The database list is filled only
// for a finished document. The window object is destroyed when this function returns.
void clsModStampa::apriFinestra(bool riempiLista) {
    std::unique_ptr<PreviewWindow> w = servizi.window();
    if (!w) throw Errore(ErrOggetto);
    w->Init(this);
    if (condiviso.PicPrinter) OutputStampa = condiviso.PicPrinter;
    if (!riempiLista && PagineTotAnteprima() == 0) aggiungiPagina();
    w->ShowFirstPage();
    w->ImpostaForm();
    if (riempiLista) riempiListaDB();
    w->showModal();
    // The window is gone: nothing is shown any more.
    condiviso.nPagCorr = 0;
    condiviso.PicPrinter = nullptr;
    OutputStampa = &superficieStampante();
}

void clsModStampa::avviaCreaModuli() {
    // Only a preview recording can be edited. Without one, the designer has no page list to work
    // on.
    if (!DocumentoInAnteprima || !pagine)
        throw Errore(ErrOggetto, QStringLiteral("Il documento non è in Anteprima di Stampa"));
    // The designer opened without a client's types offers the user's own.
    if (tipoObjModel && tipoObjModel->isEmpty())
        caricaTipiDaIni(*tipoObjModel, percorsoTipiUtente());
    apriFinestra(false);
}

// The printer's own result is not checked here.
void clsModStampa::killDoc() {
    stampante->killDoc();
}

// In preview this is the number of the next page, so 3 listed pages give 4. Otherwise it is the
// printer's current page. Anything above 32767 throws ErrOverflow instead of wrapping.
int16_t clsModStampa::Page() const {
    long long n = DocumentoInAnteprima ? PagineTotAnteprima() + 1LL : stampante->page();
    if (n > std::numeric_limits<int16_t>::max()) throw Errore(ErrOverflow);
    return static_cast<int16_t>(n);
}

int32_t clsModStampa::PagineTotAnteprima() const {
    return pagine ? static_cast<int32_t>(pagine->size()) : 0;
}

// Looks only at the page the window shows, so with no window open the answer is false.
bool clsModStampa::esisteObj(const QString& Tipo) const {
    const int32_t n = condiviso.nPagCorr;
    if (!pagine || n < 1 || n > pagine->size()) return false;
    for (const ComandoPtr& c : (*pagine)[n - 1]->Comandi())
        if (c->NomeComando == Tipo) return true;
    return false;
}

// Removes only the first command whose name and specification both match exactly; any later
// duplicates stay. With no page shown, nothing changes.
void clsModStampa::RimuoviComando(const QString& Nome, const QString& Stringa) {
    const int32_t n = condiviso.nPagCorr;
    if (!pagine || n < 1 || n > pagine->size()) return;
    auto& comandi = (*pagine)[n - 1]->Comandi();
    for (qsizetype i = 0; i < comandi.size(); ++i) {
        if (comandi[i]->NomeComando == Nome && comandi[i]->StringaComando == Stringa) {
            comandi.removeAt(i);
            return;
        }
    }
}

// n counts from 1, so page 1 is entry 0 of the list. Out of range gives false without a message.
bool clsModStampa::EliminaPaginaModello(int32_t n) {
    if (!pagine || n < 1 || n > pagine->size()) return false;
    try {
        pagine->removeAt(n - 1);
        return true;
    } catch (const std::exception&) {
        servizi.prompter->message(QStringLiteral("Errore nell'eliminazione della Pagina.") + LF +
                                      descrizioneErrore(ErrMemoria),
                                  vbOKOnly, titoloLibreria());
        return false;
    }
}

// Scales valore by a percentage: 210 at 50 gives 210 + 210·(-50)/100 = 105, and any value at 100
// stays the same. A result below 1, such as 0 percent giving 0, falls back to the unscaled value.
double clsModStampa::DimensionePagina(double valore, double percentuale) {
    double r = valore + valore * (percentuale - 100) / 100;
    return r >= 1 ? r : valore;
}

// Zero, or errors hidden by the user, does nothing and leaves UltimoErrore as it was. Otherwise
// the error is shown and recorded, and the user is asked whether to keep seeing errors. Answering
// No hides them until endDoc clears the flag.
void clsModStampa::SegnalaErrore(int numero) {
    if (numero == 0 || ErroriSoppressi) return;
    servizi.prompter->message(QStringLiteral("Errore nella routine di stampa") + CRLF +
                                  QStringLiteral("Errore numero: ") + QString::number(numero) +
                                  CRLF + descrizioneErrore(numero),
                              vbCritical, QStringLiteral("clsModStampa"));
    UltimoErrore = numero;
    int r = servizi.prompter->message(QStringLiteral("Visualizzare ulteriori errori ?"),
                                      platform::vbYesNo | platform::vbQuestion, titoloLibreria());
    if (r == platform::vbNo) ErroriSoppressi = true;
}

void clsModStampa::setNomedir(const QString& path) {
    cartella = path;
    // mkpath also creates any missing parent folders. An empty path only clears the stored folder.
    if (!path.isEmpty() && !QFileInfo::exists(path)) QDir().mkpath(path);  // failures ignored
}

// --- Printers ------------------------------------------------------------------

void clsModStampa::LoadComboPrinters(IListaStampanti* cmb) {
    // The name's string is freed right after AddItem, so the list must keep its own copy. The
    // index of the current printer comes from the list itself. When that printer is not installed,
    // -1 selects no entry.
    if (!cmb) throw Errore(ErrOggetto);
    cmb->Clear();
    int32_t scelto = -1;
    for (const QString& nome : platform::Printer::availablePrinterNames()) {
        BSTR b = toBstr(nome);
        cmb->AddItem(&b);
        SysFreeString(b);
        if (nome == stampante->deviceName()) cmb->get_NewIndex(&scelto);
    }
    cmb->put_ListIndex(&scelto);
}

namespace {
// The printer a dialog is about: the system printer, or another installed one.
platform::Printer* stampantePerNome(platform::Printer& sistema, const QString& nome,
                                    std::unique_ptr<platform::Printer>& altra) {
    // A name other than the system printer's builds a separate Printer into altra. The caller owns
    // it, and it dies at the end of the caller's scope. A name that is not installed throws
    // ErrStampante.
    if (nome == sistema.deviceName()) return &sistema;
    if (!platform::Printer::availablePrinterNames().contains(nome)) throw Errore(ErrStampante);
    altra = std::make_unique<platform::Printer>(nome);
    return altra.get();
}
}  // namespace

bool clsModStampa::ShowPrinterProperties(int32_t ParentHWnd, QString& DeviceName) {
    try {
        // An empty name means the current printer, and that name is written back so the caller
        // learns which printer was used.
        if (DeviceName.isEmpty()) DeviceName = stampante->deviceName();
        std::unique_ptr<platform::Printer> altra;
        platform::Printer* p = stampantePerNome(*stampante, DeviceName, altra);
        return servizi.dialogs->properties(*p, ParentHWnd);
    } catch (const Errore& e) {
        SegnalaErrore(e.numero());
        return false;
    }
}

// Cancelling the dialog gives false and changes nothing. The values chosen are applied to the
// system printer. When a later step is refused, the earlier ones stay applied: a refused paper
// size leaves the new orientation and copy count in place. Print quality is set without a check.
bool clsModStampa::ShowPrinterSetup(int32_t ParentHWnd, QString& DeviceName) {
    try {
        if (DeviceName.isEmpty()) DeviceName = stampante->deviceName();
        std::unique_ptr<platform::Printer> altra;
        platform::Printer* p = stampantePerNome(*stampante, DeviceName, altra);
        std::optional<ImpostazioniDocumento> scelta =
            servizi.dialogs->documentSetup(*p, ParentHWnd);
        if (!scelta) return false;
        // Copied in this order; a value the system printer refuses is reported.
        if (!stampante->setOrientation(scelta->orientamento)) throw Errore(ErrValoreProprieta);
        if (!stampante->setCopies(scelta->copie)) throw Errore(ErrValoreProprieta);
        stampante->setPrintQuality(scelta->qualita);
        if (!stampante->setPaperSize(scelta->formato)) throw Errore(ErrValoreProprieta);
        return true;
    } catch (const Errore& e) {
        SegnalaErrore(e.numero());
        return false;
    }
}

// The device-pixel offset is turned into millimetres and stored negated. For example, 100 px at
// 600 dpi gives -25.4·100/600 ≈ -4.233 mm. A resolution that is not positive throws instead of
// dividing by zero.
void clsModStampa::getPrinterOffsets() {
    const QPoint off = stampante->physicalOffsetPixels();
    const double dpi = stampante->resolution();
    if (dpi <= 0) throw Errore(ErrStampante);
    condiviso.OffsetStampanteX = static_cast<float>(-25.4 * off.x() / dpi);
    condiviso.OffsetStampanteY = static_cast<float>(-25.4 * off.y() / dpi);
}

void clsModStampa::setPaperSize(int valore) {
    if (!stampante->setPaperSize(valore)) throw Errore(ErrValoreProprieta);
}

void clsModStampa::setOrientation(int valore) {
    if (!stampante->setOrientation(valore)) throw Errore(ErrValoreProprieta);
}

void clsModStampa::setPrintQuality(int valore) {
    stampante->setPrintQuality(valore);
}

int16_t clsModStampa::Copies() const {
    return static_cast<int16_t>(stampante->copies());
}

// A refused count is reported, the printer is set to 1, and the caller's variable is rewritten to
// 1, so the component property reads back what is really in use.
void clsModStampa::setCopies(int16_t& valore) {
    if (stampante->setCopies(valore)) return;
    servizi.prompter->message(QStringLiteral("Impossibile impostare Numero Copie =") +
                                  conSpazio(valore) + QStringLiteral(" per la stampante \"") +
                                  stampante->deviceName() + QLatin1Char('"') + LF + LF +
                                  descrizioneErrore(ErrValoreProprieta),
                              vbOKOnly, titoloLibreria());
    stampante->setCopies(1);
    valore = 1;
}

// Fonts(i) always indexes the printer's list, so while a page picture is open, this count and that
// list can differ in length.
int16_t clsModStampa::FontCount() const {
    // The page picture and the printer draw with the same font system here.
    const qsizetype n =
        condiviso.PicPrinter ? QFontDatabase::families().size() : stampante->fonts().size();
    if (n > std::numeric_limits<int16_t>::max()) throw Errore(ErrOverflow);
    return static_cast<int16_t>(n);
}

QString clsModStampa::Fonts(int16_t iFont) const {
    const QStringList f = stampante->fonts();
    // Indexes count from 0. Anything outside the printer's list throws ErrValoreProprieta.
    if (iFont < 0 || iFont >= f.size()) throw Errore(ErrValoreProprieta);
    return f[iFont];
}

// --- Model files -----------------------------------------------------------------

void clsModStampa::salvaModello() {
    // The header takes the printer's current paper, orientation and quality plus the shared
    // attributes. Only listed pages are written; the page still being built is not. Errors: an
    // empty name gives ErrNomeFile; a failed open gives ErrPermesso when the folder exists and
    // ErrPercorso when it does not; a short write or a failed commit gives ErrAccesso.
    const QString path = NomeDocumento;
    if (path.isEmpty()) throw Errore(ErrNomeFile);
    modello::Intestazione h;
    h.PaperSize = static_cast<int16_t>(stampante->paperSize());
    h.Orientamento = static_cast<int16_t>(stampante->orientation());
    h.PrintyQuality = static_cast<int16_t>(stampante->printQuality());
    h.attributi = condiviso.attributi;
    // Static, so that the reference passed to scrivi stays valid when no recording exists.
    static const QList<PaginaPtr> nessuna;
    const QByteArray bytes = modello::scrivi(h, pagine ? *pagine : nessuna);
    // Written beside and renamed over: a failed save keeps the old file whole.
    // Unbuffered, so that a write cut short by a full disk is seen here: a
    // buffered one would lose the rest at the final flush and still commit.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Errore(QFileInfo(path).absoluteDir().exists() ? ErrPermesso : ErrPercorso);
    if (f.write(bytes) != bytes.size() || !f.commit()) throw Errore(ErrAccesso);
}

void clsModStampa::ImpostaPagina_Modello(const QString& nomefile) {
    // A file that leggiFile reports as an error changes nothing and shows no message. Otherwise
    // only its header settings are applied.
    const modello::Lettura l = modello::leggiFile(nomefile, true);
    if (l.errore) return;
    applicaIntestazione(l.intestazione);
}

// Attributes start from the current ones, so keys the file lacks keep their values. Keys 0, 1 and
// 2 are also sent to the printer, and printer refusals are ignored. A value that assegna rejects
// with Errore is skipped, and the rest are still applied.
void clsModStampa::applicaIntestazione(const QList<QPair<int, QString>>& valori) {
    modello::Intestazione h;
    h.attributi = condiviso.attributi;
    for (const auto& [k, v] : valori) {
        try {
            modello::assegna(h, k, v);
            if (k == 0)
                stampante->setPaperSize(h.PaperSize);
            else if (k == 1)
                stampante->setOrientation(h.Orientamento);
            else if (k == 2)
                stampante->setPrintQuality(h.PrintyQuality);
        } catch (const Errore&) {
        }
    }
    condiviso.attributi = h.attributi;
}

void clsModStampa::leggiModello() {
    const QString path = NomeDocumento;
    QString fase;
    std::optional<Errore> ultimo;
    // Only the last error is shown, together with the phase it happened in. Earlier errors in the
    // same read are overwritten and never shown.
    auto riporta = [&] {
        if (!ultimo) return;
        servizi.prompter->message(QStringLiteral("Errore nella lettura del Modello di Stampa.") +
                                      LF + QStringLiteral("Fase: ") + fase + LF + LF +
                                      ultimo->descrizione(),
                                  vbOKOnly, titoloLibreria());
    };

    // A file that cannot be read (missing, not a plain file, beyond the bounds of a
    // model) leaves the job as it was.
    const modello::Lettura lettura = modello::leggiFile(path);
    if (lettura.errore) {
        fase = QStringLiteral("Apertura File: ") + path;
        ultimo = lettura.errore;
        riporta();
        return;
    }

    fase = QStringLiteral("Eliminazione Pagine Modello Corrente.");
    while (PagineTotAnteprima() > 0) EliminaPaginaModello(1);

    pagine = std::make_unique<QList<PaginaPtr>>();
    paginaCorrente = std::make_shared<ClsPagina>();
    registra = true;
    DocumentoInAnteprima = true;
    // Setting a page number before any page exists makes AggiungiClasseComando target a listed
    // page. For entries [Testo, NewPage, Linea], Testo first lists page 1 (a page break) and then
    // goes into it. NewPage lists page 2 and points there, and Linea goes into page 2. Each page
    // read this way therefore starts with its page-break command.
    condiviso.nPagCorr = 1;

    applicaIntestazione(lettura.intestazione);

    const modello::Voci& voci = lettura.voci;
    int p = 0;
    const modello::Voce* voceCorrente = nullptr;
    for (const modello::Voce& v : voci.voci) {
        try {
            if (v.nome == nomeNewPage()) {
                newPage();
                ++p;
                condiviso.nPagCorr = p;
                // A page break is only that: a text after it would be read back as a
                // second break.
                continue;
            }
            // An entry with no specification is skipped, unless it is a page break.
            if (!v.specifica) continue;
            QString nome = v.nome;
            // The phase text is built when a failure needs it.
            voceCorrente = &v;
            if (nome == QLatin1String("Label")) nome = QStringLiteral("Testo");
            // Repeats until the name is valid, or the user cancels or leaves the answer empty, in
            // which case the entry is dropped. The first valid command before any page break lists
            // page 1 first.
            for (;;) {
                if (velmora::ComandoValido(nome)) {
                    if (p == 0) {
                        newPage();
                        p = 1;
                        condiviso.nPagCorr = 1;
                    }
                    AggiungiClasseComando(nome, *v.specifica);
                    break;
                }
                const QChar Q = QLatin1Char('"');
                std::optional<QString> nuovo = servizi.prompter->input(
                    QStringLiteral("Lettura File: ") + path + LF + LF +
                        QStringLiteral("Oggetto Comando: ") + Q + nome + Q +
                        QStringLiteral(" non gestibile nell'attuale versione del software.") + LF +
                        LF +
                        QStringLiteral(
                            "Se si desidera, è possibile modificare il nome del Comando.") +
                        LF + LF +
                        QStringLiteral(
                            "Specificare il Nome da assegnare al Comando, in sostituzione di ") +
                        Q + nome + Q + LF +
                        QStringLiteral("Oppure premere Annulla per non registrare lo stesso."),
                    QStringLiteral("Comando Non Valido"));
                if (!nuovo || nuovo->isEmpty()) break;
                nome = *nuovo;
            }
        } catch (const Errore& e) {
            // Reading goes on with the next entry. The phase names the entry that failed, and when
            // no entry has been reached yet it keeps whatever phase was set last.
            ultimo = e;
            if (voceCorrente)
                fase = QStringLiteral("Lettura Comando : ") + voceCorrente->nome + LF +
                       QStringLiteral("Specifica=") + *voceCorrente->specifica;
        }
    }
    // Set after the loop, so a truncated file reports this phase in place of any earlier error.
    if (voci.troncato) {
        // The entry the file ends inside is left out, by name when it has one.
        fase = QStringLiteral("Lettura Comando alla riga ") + QString::number(voci.rigaTroncata);
        if (!voci.nomeTroncato.isEmpty()) fase += QStringLiteral(" : ") + voci.nomeTroncato;
        fase += LF + QStringLiteral("Il file \"") + path +
                QStringLiteral("\" termina prima della fine del Comando, che non è stato letto.");
        ultimo = Errore(62);
    }
    riporta();
}

// --- Component face ----------------------------------------------------------------

HRESULT clsModStampa::QueryInterface(REFIID riid, void** ppv) {
    // IUnknown, IDispatch and the class interface all return the same _clsModStampa pointer, so
    // identity checks through IUnknown agree. IUscitaStampa returns the other base. Each success
    // adds one reference.
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID__clsModStampa) {
        *ppv = static_cast<_clsModStampa*>(this);
        AddRef();
        return S_OK;
    }
    if (riid == IID_IUscitaStampa) {
        *ppv = static_cast<IUscitaStampa*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// Always S_OK, whether or not the printer was found. trovata carries the answer.
HRESULT clsModStampa::SelezionaStampante(BSTR* nome, VARIANT_BOOL* trovata) {
    if (!nome || !trovata) return E_POINTER;
    *trovata = stampante->select(str(nome)) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT clsModStampa::put_FileUscita(BSTR* percorso) {
    if (!percorso) return E_POINTER;
    stampante->setOutputFile(str(percorso));
    return S_OK;
}

ULONG clsModStampa::AddRef() {
    return ++riferimenti;
}

// The count is copied into a local before the possible delete, so no member is read after the
// object is gone.
ULONG clsModStampa::Release() {
    ULONG n = --riferimenti;
    if (n == 0) delete this;
    return n;
}

// The surface as an object comes with the drawing surfaces.
HRESULT clsModStampa::get_tipoObjModel(IDispatch**) {
    return E_NOTIMPL;
}
HRESULT clsModStampa::putref_tipoObjModel(IDispatch*) {
    return E_NOTIMPL;
}

// ModifDoc is only stored and returned; nothing in the engine reads it.
HRESULT clsModStampa::get_ModifDoc(int16_t* result) {
    if (!result) return E_POINTER;
    *result = ModifDoc;
    return S_OK;
}
HRESULT clsModStampa::put_ModifDoc(int16_t value) {
    ModifDoc = value;
    return S_OK;
}
// errStampa is exposed both here and as ErroreStampa. The two read the same flag.
HRESULT clsModStampa::get_errStampa(VARIANT_BOOL* result) {
    if (!result) return E_POINTER;
    *result = vbool(errStampa);
    return S_OK;
}
HRESULT clsModStampa::put_errStampa(VARIANT_BOOL value) {
    errStampa = value != 0;
    return S_OK;
}

HRESULT clsModStampa::AggiungiPagina() {
    return protetto([&] {
        aggiungiPagina();
        return S_OK;
    });
}

// A missing name or specification reads as an empty text. The result is false whenever recording
// is off or the append failed.
HRESULT clsModStampa::AggiungiClasseComando(BSTR* TipoComando, BSTR* VarComand,
                                            VARIANT_BOOL* result) {
    if (!result) return E_POINTER;
    return protetto([&] {
        *result = vbool(AggiungiClasseComando(str(TipoComando), str(VarComand)));
        return S_OK;
    });
}

// setAnteprima reports its own failures in a box, so this always answers S_OK.
HRESULT clsModStampa::put_Anteprima(VARIANT_BOOL* value) {
    if (!value) return E_POINTER;
    setAnteprima(*value != 0);
    return S_OK;
}

// Stored without a range check.
HRESULT clsModStampa::put_SpaziaturaLinea(float* value) {
    if (!value) return E_POINTER;
    SpaziaturaLinea = *value;
    return S_OK;
}
HRESULT clsModStampa::get_SpaziaturaLinea(float* result) {
    if (!result) return E_POINTER;
    *result = SpaziaturaLinea;
    return S_OK;
}

HRESULT clsModStampa::put_PaperSize(Dimensioni_Foglio* value) {
    if (!value) return E_POINTER;
    return protetto([&] {
        setPaperSize(*value);
        return S_OK;
    });
}

HRESULT clsModStampa::get_Copies(int16_t* result) {
    if (!result) return E_POINTER;
    *result = Copies();
    return S_OK;
}
// The caller's own variable is passed on, so a refused count comes back as 1.
HRESULT clsModStampa::put_Copies(int16_t* value) {
    if (!value) return E_POINTER;
    return protetto([&] {
        setCopies(*value);
        return S_OK;
    });
}

// A null argument clears the name, and SalvaModello then refuses with ErrNomeFile.
HRESULT clsModStampa::put_NomeDocumento(BSTR* value) {
    NomeDocumento = str(value);
    return S_OK;
}
HRESULT clsModStampa::get_NomeDocumento(BSTR* result) {
    if (!result) return E_POINTER;
    *result = toBstr(NomeDocumento);
    return S_OK;
}
HRESULT clsModStampa::put_nomedir(BSTR* value) {
    setNomedir(str(value));
    return S_OK;
}
HRESULT clsModStampa::get_ErroreStampa(VARIANT_BOOL* result) {
    if (!result) return E_POINTER;
    *result = vbool(errStampa);
    return S_OK;
}
HRESULT clsModStampa::get_nomedir(BSTR* result) {
    if (!result) return E_POINTER;
    *result = toBstr(cartella);
    return S_OK;
}
HRESULT clsModStampa::put_NomeSoftware(BSTR* value) {
    NomeSoftware = str(value);
    return S_OK;
}
HRESULT clsModStampa::get_NomeSoftware(BSTR* result) {
    if (!result) return E_POINTER;
    *result = toBstr(NomeSoftware);
    return S_OK;
}
HRESULT clsModStampa::put_TipoDocumento(BSTR* value) {
    TipoDocumento = str(value);
    return S_OK;
}
HRESULT clsModStampa::get_TipoDocumento(BSTR* result) {
    if (!result) return E_POINTER;
    *result = toBstr(TipoDocumento);
    return S_OK;
}

HRESULT clsModStampa::put_PrintQuality(QualitàDiStampa* value) {
    if (!value) return E_POINTER;
    setPrintQuality(*value);
    return S_OK;
}
HRESULT clsModStampa::put_Orientation(OrientamentoDelFoglio* value) {
    if (!value) return E_POINTER;
    return protetto([&] {
        setOrientation(*value);
        return S_OK;
    });
}
// FontCount can throw an overflow, which is why it runs inside protetto.
HRESULT clsModStampa::get_FontCount(int16_t* result) {
    if (!result) return E_POINTER;
    return protetto([&] {
        *result = FontCount();
        return S_OK;
    });
}
// iFont counts from 0. A value outside the printer's font list throws ErrValoreProprieta.
HRESULT clsModStampa::get_Fonts(int16_t* iFont, BSTR* result) {
    if (!iFont || !result) return E_POINTER;
    return protetto([&] {
        *result = toBstr(Fonts(*iFont));
        return S_OK;
    });
}
HRESULT clsModStampa::get_Page(int16_t* result) {
    if (!result) return E_POINTER;
    return protetto([&] {
        *result = Page();
        return S_OK;
    });
}
HRESULT clsModStampa::get_PagineTotAnteprima(int32_t* result) {
    if (!result) return E_POINTER;
    *result = PagineTotAnteprima();
    return S_OK;
}

// DeviceName goes both ways: an empty name comes back filled with the current printer's name.
HRESULT clsModStampa::ShowPrinterProperties(int32_t ParentHWnd, BSTR* DeviceName,
                                            VARIANT_BOOL* result) {
    if (!result) return E_POINTER;
    return protetto([&] {
        QString nome = str(DeviceName);
        *result = vbool(ShowPrinterProperties(ParentHWnd, nome));
        scriviBstr(DeviceName, nome);
        return S_OK;
    });
}
HRESULT clsModStampa::ShowPrinterSetup(int32_t ParentHWnd, BSTR* DeviceName, VARIANT_BOOL* result) {
    if (!result) return E_POINTER;
    return protetto([&] {
        QString nome = str(DeviceName);
        *result = vbool(ShowPrinterSetup(ParentHWnd, nome));
        scriviBstr(DeviceName, nome);
        return S_OK;
    });
}

// A failing endDoc shows its cycle message first and is then rethrown, so the failure still leaves
// through protetto like the other methods.
HRESULT clsModStampa::EndDoc() {
    return protetto([&] {
        try {
            endDoc();
        } catch (const Errore& e) {
            erroreCiclo(QStringLiteral("Errore nella Stampa del documento"), e.numero(),
                        e.descrizione());
            throw;
        }
        return S_OK;
    });
}
HRESULT clsModStampa::AvviaCreaModuli() {
    return protetto([&] {
        avviaCreaModuli();
        return S_OK;
    });
}
HRESULT clsModStampa::NewPage() {
    return protetto([&] {
        newPage();
        return S_OK;
    });
}
// Not wrapped in protetto, and always S_OK.
HRESULT clsModStampa::KillDoc() {
    killDoc();
    return S_OK;
}

// The argument must also offer IListaStampanti, otherwise that failure code is returned. The
// interface obtained here is released whether or not the work succeeded, because protetto hands
// back a code instead of throwing.
HRESULT clsModStampa::LoadComboPrinters(IDispatch** cmb) {
    if (!cmb || !*cmb) return E_POINTER;
    IListaStampanti* lista = nullptr;
    HRESULT hr = (*cmb)->QueryInterface(IID_IListaStampanti, reinterpret_cast<void**>(&lista));
    if (FAILED(hr)) return hr;
    hr = protetto([&] {
        LoadComboPrinters(lista);
        return S_OK;
    });
    lista->Release();
    return hr;
}

// The result is cleared first. An absent key therefore leaves VT_EMPTY, while a present but empty
// value gives an empty VT_BSTR, so callers can tell the two apart.
HRESULT clsModStampa::Estrai_Valore(BSTR* Variabile, BSTR* Specifica, VARIANT* result) {
    if (!result) return E_POINTER;
    return protetto([&] {
        std::optional<QString> v = velmora::Estrai_Valore(str(Variabile), str(Specifica));
        VariantClear(result);
        if (v) {
            result->vt = VT_BSTR;
            result->bstrVal = toBstr(*v);
        }
        return S_OK;
    });
}

HRESULT clsModStampa::GetPrinterOffsets() {
    return protetto([&] {
        getPrinterOffsets();
        return S_OK;
    });
}
HRESULT clsModStampa::SalvaModello() {
    return protetto([&] {
        salvaModello();
        return S_OK;
    });
}
HRESULT clsModStampa::LeggiModello() {
    return protetto([&] {
        leggiModello();
        return S_OK;
    });
}

HRESULT clsModStampa::ComandoValido(BSTR* auxCom, VARIANT_BOOL* result) {
    if (!result) return E_POINTER;
    *result = vbool(velmora::ComandoValido(str(auxCom)));
    return S_OK;
}

// The list keeps one entry for each index from 0 up to the upper bound, so campi[i] matches array
// index i. Bounds 1..3 holding a, b, c give ["", a, b, c]. An unreadable bound or element throws
// ErrIndice, and an upper bound above 32767 throws ErrOverflow.
HRESULT clsModStampa::CaricaObjModel(BSTR* nomeOggetto, SAFEARRAY** CampiObject) {
    if (!CampiObject || !*CampiObject) return E_POINTER;
    return protetto([&] {
        LONG alto = -1;
        if (SafeArrayGetUBound(*CampiObject, 1, &alto) < 0) throw Errore(ErrIndice);
        if (alto > std::numeric_limits<int16_t>::max()) throw Errore(ErrOverflow);
        QStringList campi;
        for (LONG i = 0; i <= alto; ++i) {
            BSTR b = nullptr;
            // Entry 0 is not read; the lower bound may leave it out.
            if (i >= 1 && SafeArrayGetElement(*CampiObject, &i, &b) < 0) throw Errore(ErrIndice);
            campi << (b ? fromBstr(b) : QString());
            SysFreeString(b);
        }
        CaricaObjModel(str(nomeOggetto), campi);
        return S_OK;
    });
}

// Answers about the page the window shows, so with no window it is always false.
HRESULT clsModStampa::esisteObj(BSTR* Tipo, VARIANT_BOOL* result) {
    if (!result) return E_POINTER;
    *result = vbool(esisteObj(str(Tipo)));
    return S_OK;
}
HRESULT clsModStampa::RimuoviComando(BSTR* Nome, BSTR* Stringa) {
    RimuoviComando(str(Nome), str(Stringa));
    return S_OK;
}

HRESULT clsModStampa::set_tipoOggetto(BSTR* nomeOggetto) {
    return protetto([&] {
        set_tipoOggetto(str(nomeOggetto));
        return S_OK;
    });
}
HRESULT clsModStampa::set_tipoOggetti(BSTR* nomeOggetto) {
    return protetto([&] {
        set_tipoOggetti(str(nomeOggetto));
        return S_OK;
    });
}
HRESULT clsModStampa::RiempiListaDB() {
    return protetto([&] {
        riempiListaDB();
        return S_OK;
    });
}
// Coordinates come from variants: an empty one is 0, a text is converted, and any other type
// throws a type mismatch inside protetto.
HRESULT clsModStampa::Aggiungi_ObjModel(BSTR* NomeObj, VARIANT* xx, VARIANT* yy) {
    return protetto([&] {
        Aggiungi_ObjModel(str(NomeObj), comeDouble(xx), comeDouble(yy));
        return S_OK;
    });
}
HRESULT clsModStampa::avviaModifica_oneObjModelDis(BSTR* NomeObj, BSTR* Specifica) {
    return protetto([&] {
        avviaModifica_oneObjModelDis(str(NomeObj), str(Specifica));
        return S_OK;
    });
}
// Selection and edits: SelezioneCom.cpp.

HRESULT clsModStampa::ImpostaPagina_Modello(BSTR* nomefile) {
    return protetto([&] {
        ImpostaPagina_Modello(str(nomefile));
        return S_OK;
    });
}

}  // namespace velmora
