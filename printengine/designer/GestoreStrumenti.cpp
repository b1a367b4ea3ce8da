/*
 * Turns pointer clicks, moves and keys on the page into steps of the current drawing or edit tool,
 * and keeps the feedback shapes, the prompt row and the coordinate fields that the host window
 * shows. Commands start through avviaDisegno or avviaModifica, which build a tool by name and
 * reset the prompts; later clicks and moves reach that tool only while a command is active. Every
 * tool call runs inside proteggi, so a thrown error becomes a message box and cancels the command.
 * The command text and selection count live in the engine's state when there is an engine, and in
 * local fallbacks otherwise. The step, grid, ortho and filter aids live here too, and any change
 * to them is reported through the aiutiCambiati callback.
 */
#include "GestoreStrumenti.h"

#include <cmath>

#include "Errore.h"
#include "OperazioniMotore.h"
#include "Prompter.h"
#include "Selezione.h"
#include "StrumentiModifica.h"
#include "Strumento.h"
#include "VbConv.h"
#include "clsModStampa.h"

namespace velmora::designer {

namespace {
constexpr uint32_t verdeAcqua = 0x808000;  // RGB(0,128,128)

// Converts page units to screen pixels by multiplying by the scale factor; for example, (10,5)
// with fs 2 gives (20,10).
QPointF schermo(Punto p, float fs) {
    return QPointF(double(p.x) * fs, double(p.y) * fs);
}
}  // namespace

// The pointer cross (Line1, Line2) gets pen colour 0, while the trace lines and Shape2 get the
// teal pen.
GestoreStrumenti::GestoreStrumenti(ContestoStrumenti& contesto) : ctx(contesto) {
    riscontro.Line1.penna = riscontro.Line2.penna = Penna{0, 1, 0};
    riscontro.Line3.penna = riscontro.Line4.penna = Penna{0, 1, verdeAcqua};
    riscontro.Shape2.bordo = Penna{0, 1, verdeAcqua};
}

GestoreStrumenti::~GestoreStrumenti() = default;

// Returns the engine's command state when an engine exists. Otherwise it returns a member
// fallback, so callers can always write through the reference; writes made without an engine never
// reach one.
ComandoDis& GestoreStrumenti::ComandoCorrente() {
    if (clsModStampa* m = ctx.motore()) return m->stato().ComandoCorrente;
    return senzaMotore;
}

// Reuses the non-const overload, which only picks where the state lives and changes nothing.
const ComandoDis& GestoreStrumenti::ComandoCorrente() const {
    return const_cast<GestoreStrumenti*>(this)->ComandoCorrente();
}

int32_t& GestoreStrumenti::NumOggettiSelezionati() {
    if (clsModStampa* m = ctx.motore()) return m->stato().NumOggettiSelezionati;
    return numSenzaMotore;
}

// Keeps the text before the first '|': "Linea|x" gives "Linea", and text with no '|' comes back
// whole.
QString GestoreStrumenti::nomeComando() const {
    return ComandoCorrente().testo.section(QLatin1Char('|'), 0, 0);
}

float GestoreStrumenti::FattoreScala() const {
    clsModStampa* m = const_cast<GestoreStrumenti*>(this)->ctx.motore();
    const float fs = m ? m->stato().FattoreScala : 1.0f;
    // A zero or negative factor becomes 1e-8, so premuto and mousesposta never divide by zero.
    // With no engine the factor is 1.
    return fs > 0 ? fs : 0.00000001f;
}

AttributiPredefiniti GestoreStrumenti::attributi() const {
    clsModStampa* m = const_cast<GestoreStrumenti*>(this)->ctx.motore();
    return m ? m->stato().attributi : AttributiPredefiniti{};
}

void GestoreStrumenti::treBeep() {
    for (int i = 0; i < 3; ++i) prompter().beep();
}

QString GestoreStrumenti::testoNumero(double v) const {
    return vb::Str(float(aiuti::arrotonda(v, aiuti_)));
}

// Each number is trimmed before the comma is added, so x=10 and y=5 give "10,5" with no padding
// from the formatting.
QString GestoreStrumenti::testoPunto(Punto p) const {
    return vb::Trim(testoNumero(p.x)) + QLatin1Char(',') + vb::Trim(testoNumero(p.y));
}

// Returns false without an engine. The page is redrawn even when the engine rejects the command
// class.
bool GestoreStrumenti::registra(const QString& nome, const QString& specifica) {
    clsModStampa* m = ctx.motore();
    if (!m) return false;
    const bool ok = m->AggiungiClasseComando(nome, specifica);
    ctx.VisualizzaPagina();
    return ok;
}

Penna GestoreStrumenti::pennaLinea() const {
    const AttributiPredefiniti a = attributi();
    // Line type 5 becomes 0. The width is spes*fs/2.5 with a minimum of 1: spes 5 at fs 2 gives 4,
    // and spes 1 at fs 1 gives 0.4, which is raised to 1.
    return Penna{a.tipo_Linea == 5 ? 0 : a.tipo_Linea,
                 vb::CInt(std::max(1.0, double(a.spes_Linea) * FattoreScala() / 2.5)),
                 uint32_t(a.col_Linea)};
}

Penna GestoreStrumenti::pennaContorno() const {
    const AttributiPredefiniti a = attributi();
    return Penna{a.tipo_contorno_Sup == 5 ? 0 : a.tipo_contorno_Sup,
                 vb::CInt(std::max(1.0, double(a.spes_contorno_Sup) * FattoreScala() / 2.5)),
                 uint32_t(a.col_contorno_Sup)};
}

void GestoreStrumenti::formaSuperficie(Forma& f) const {
    const AttributiPredefiniti a = attributi();
    f.bordo = pennaContorno();
    // Only fill types 0 to 6 are kept. Any other value becomes -1, the same value mostraFinestra
    // uses for its unfilled rectangle.
    f.campitura = a.tipo_camp_Sup >= 0 && a.tipo_camp_Sup <= 6 ? a.tipo_camp_Sup : -1;
    f.coloreCampitura = uint32_t(a.col_camp_Sup);
}

// Hides the trace line and draws the selection rectangle in screen units, normalized so that
// dragging up or left still works. The pen type is 0 when the edit tool's filter is "Fines" and 2
// otherwise, so the two modes look different.
void GestoreStrumenti::mostraFinestra(Punto A, Punto Q) {
    const float fs = FattoreScala();
    riscontro.Line3.visibile = false;
    Forma& f = riscontro.Shape1;
    f.tipo = Forma::Rettangolo;
    f.visibile = true;
    f.rett = QRectF(schermo(A, fs), schermo(Q, fs)).normalized();
    const bool finestra =
        strumento && strumento->modifica() &&
        static_cast<StrumentoModifica*>(strumento.get())->filtro(*this) == QLatin1String("Fines");
    f.bordo = Penna{finestra ? 0 : 2, 1, verdeAcqua};
    f.campitura = -1;
}

void GestoreStrumenti::inizializzaComaDis() {
    ComandoCorrente() = ComandoDis{};
}

// --- Starting commands ---------------------------------------------------------------

void GestoreStrumenti::cambiaStrumento(const QString& nome) {
    // The previous tool is parked in vecchio instead of destroyed, so it stays alive until the
    // next change, even when the change is made from inside one of its own calls.
    vecchio = std::move(strumento);
    strumento = creaStrumento(nome);
    inizializzaComaDis();
    ComandoCorrente().testo = strumento ? strumento->nome() : QString();
    // Starting a command marks the document as modified.
    if (clsModStampa* m = ctx.motore()) m->ModifDoc = 1;
    riga.Text1.blu = false;
}

void GestoreStrumenti::avviaDisegno(const QString& nome) {
    clsModStampa* m = ctx.motore();
    // creaStrumento is called here only to check that the name is known. Edit command names are
    // refused here and go to avviaModifica instead.
    if (!m || !creaStrumento(nome) || eModifica(nome)) return;
    proteggi(nome, [&] {
        if (attivo()) {
            // Replaced, not cancelled: the last command stays what it was.
            nascondiRiscontro();
            NumOggettiSelezionati() = 0;
            motore::AnnullaStatoComandi(*m);
            ctx.VisualizzaPagina();
        }
        cambiaStrumento(nome);
        scrivilabel1();
    });
}

void GestoreStrumenti::avviaModifica(const QString& nome) {
    clsModStampa* m = ctx.motore();
    if (!m || !eModifica(nome)) return;
    // Unlike a drawing command, an edit command cancels the active one first, which records that
    // command as UltimoComando.
    if (attivo()) annullacomandoDis();
    proteggi(nome, [&] {
        cambiaStrumento(nome);
        NumOggettiSelezionati() = 0;
        motore::AnnullaStatoComandi(*m);
        scrivilabel1();
    });
}

// Swaps in a new tool without resetting the phase, prompts or selection. An unknown name leaves
// the current tool in place.
void GestoreStrumenti::sostituisciStrumento(const QString& nome) {
    std::unique_ptr<Strumento> t = creaStrumento(nome);
    if (!t) return;
    vecchio = std::move(strumento);
    strumento = std::move(t);
    ComandoCorrente().testo = strumento->nome();
}

// --- Pointer and keys -------------------------------------------------------------------

void GestoreStrumenti::premuto(double x, double y, Pulsante p) {
    // When Step is on, the screen point is snapped to the grid before it is divided by fs. For
    // example, x=200 at fs 2 gives 100 page units. The right button ignores the position.
    const float fs = FattoreScala();
    if (aiuti_.StepAttivo == 1) {
        x = aiuti::aggancia(x, aiuti_.PassoGridStep, fs);
        y = aiuti::aggancia(y, aiuti_.PassoGridStep, fs);
    }
    if (p == Pulsante::Sinistro)
        clicksin(Punto{float(x / fs), float(y / fs)});
    else
        clickdes();
}

void GestoreStrumenti::mousesposta(double x, double y) {
    const float fs = FattoreScala();
    // Half the length of the cross is the page width divided by fs and by 50; for example, 210 at
    // fs 2 gives 2.1.
    DimCroce = float(ctx.larghezzaPaginaMm() / fs / 50.0);
    if (aiuti_.StepAttivo == 1) {
        x = aiuti::aggancia(x, aiuti_.PassoGridStep, fs);
        y = aiuti::aggancia(y, aiuti_.PassoGridStep, fs);
    }
    riscontro.Line1.a = QPointF(x - DimCroce, y);
    riscontro.Line1.b = QPointF(x + DimCroce, y);
    riscontro.Line2.a = QPointF(x, y - DimCroce);
    riscontro.Line2.b = QPointF(x, y + DimCroce);
    riscontro.Line1.visibile = riscontro.Line2.visibile = true;
    // The coordinate fields show page units, and the tool's feedback runs only while a command is
    // active.
    const Punto P{float(x / fs), float(y / fs)};
    coordinate.Text3 = QStringLiteral(" X=") + testoNumero(P.x);
    coordinate.Text4 = QStringLiteral(" Y=") + testoNumero(P.y);
    if (strumento && attivo()) proteggi(nomeComando(), [&] { strumento->riscontro(*this, P); });
}

void GestoreStrumenti::nascondiCroce() {
    riscontro.Line1.visibile = riscontro.Line2.visibile = false;
}

void GestoreStrumenti::esc() {
    if (attivo()) annullacomandoDis();
}

void GestoreStrumenti::clicksin(Punto P) {
    if (!strumento || !attivo()) return;
    proteggi(nomeComando(), [&] { strumento->clicksin(*this, P); });
}

void GestoreStrumenti::clickdes() {
    // With no command active, a right click repeats the last command, routed by its name to edit
    // or draw. UltimoComando is then cleared, so a second right click just beeps until another
    // command ends.
    if (!attivo()) {
        if (UltimoComando.isEmpty()) {
            prompter().beep();
            return;
        }
        const QString nome = UltimoComando.section(QLatin1Char('|'), 0, 0);
        if (eModifica(nome))
            avviaModifica(nome);
        else
            avviaDisegno(nome);
        UltimoComando.clear();
        return;
    }
    if (!strumento) return;
    proteggi(nomeComando(), [&] { strumento->clickdes(*this); });
}

void GestoreStrumenti::eseguicomandoDis() {
    if (!strumento) return;
    proteggi(nomeComando(), [&] { strumento->esegui(*this); });
}

void GestoreStrumenti::nascondiRiscontro() {
    riscontro.Line3.visibile = riscontro.Line4.visibile = false;
    riscontro.Shape1.visibile = riscontro.Shape2.visibile = false;
}

void GestoreStrumenti::annullacomandoDis() {
    FaseComando = 0;
    const QString testo = ComandoCorrente().testo;
    // Only a non-empty command is remembered for the right-click repeat.
    if (!testo.isEmpty()) UltimoComando = testo;
    inizializzaComaDis();
    vecchio = std::move(strumento);
    nascondiRiscontro();
    riga.Text1.blu = false;
    NumOggettiSelezionati() = 0;
    // Clearing the marks and redrawing must not throw out of a handler.
    try {
        if (clsModStampa* m = ctx.motore()) motore::AnnullaStatoComandi(*m);
        ctx.VisualizzaPagina();
    } catch (const Errore& e) {
        prompter().message(e.descrizione(), platform::vbCritical, testo.section('|', 0, 0));
    } catch (const std::exception& e) {
        prompter().message(QString::fromUtf8(e.what()), platform::vbCritical,
                           testo.section('|', 0, 0));
    }
    // The tool is now gone, so this puts back the idle "Comando: " prompt.
    scrivilabel1();
}

// An Errore with an empty description falls back to descrizioneErrore of its number. Exceptions
// that are neither Errore nor std::exception pass through.
void GestoreStrumenti::proteggi(const QString& titolo, const std::function<void()>& f) {
    try {
        f();
    } catch (const Errore& e) {
        errore(titolo, e.descrizione().isEmpty() ? descrizioneErrore(e.numero()) : e.descrizione());
    } catch (const std::exception& e) {
        errore(titolo, QString::fromUtf8(e.what()));
    }
}

// Every reported failure ends with the command cancelled, so no half-finished command stays
// active.
void GestoreStrumenti::errore(const QString& titolo, const QString& descrizione) {
    // The hourglass of the failed step has been taken back as it unwound.
    prompter().message(descrizione, platform::vbCritical, titolo);
    annullacomandoDis();
}

Punto GestoreStrumenti::disTraccia(Punto A, Punto Q) {
    // The ortho constraint applies only when the aid is on and the tool accepts it. The adjusted Q
    // is returned so that the caller continues from the constrained point.
    if (aiuti_.OrtoAttivo == 1 && strumento && strumento->orto(*this)) Q = aiuti::ortogonale(A, Q);
    const float fs = FattoreScala();
    riscontro.Line3.visibile = true;
    riscontro.Line3.a = schermo(A, fs);
    riscontro.Line3.b = schermo(Q, fs);
    riscontro.Line3.penna = Penna{0, 1, verdeAcqua};
    const double dx = aiuti::arrotonda(double(Q.x) - A.x, aiuti_);
    const double dy = aiuti::arrotonda(double(Q.y) - A.y, aiuti_);
    // The deltas are rounded before the length is taken: dx 3 and dy 4 give L=5.
    const double L = std::sqrt(dx * dx + dy * dy);
    coordinate.Text5 = QStringLiteral(" DX=") + testoNumero(dx);
    coordinate.Text6 = QStringLiteral(" DY=") + testoNumero(dy);
    coordinate.Text7 = QStringLiteral(" L=") + testoNumero(L);
    if (strumento) strumento->traccia(*this, A, Q);
    return Q;
}

// --- Prompts ------------------------------------------------------------------------------

void GestoreStrumenti::scrivilabel1() {
    // Resets the phase and clears the delta fields and the second row before the tool writes its
    // own first prompt.
    FaseComando = 0;
    coordinate.Text5.clear();
    coordinate.Text6.clear();
    coordinate.Text7.clear();
    riga.Label2.clear();
    riga.Text2 = CampoRiga{};
    if (!strumento || !attivo()) {
        riga.Label1 = QStringLiteral("Comando: ");
        riga.Text1 = CampoRiga{};
        return;
    }
    // The first field starts empty and enabled and is no longer marked blue.
    riga.Text1 = CampoRiga{QString(), true, false};
    strumento->prompt(*this);
}

void GestoreStrumenti::scrivilabel2() {
    // Input moves from the first field to the second.
    riga.Text1.abilitato = false;
    riga.Text2.abilitato = true;
    if (strumento) riga.Label2 = strumento->secondaRiga(*this);
}

void GestoreStrumenti::scriviTrov() {
    const int32_t n = NumOggettiSelezionati();
    // With no objects selected, the row beeps and says so.
    if (n > 0) {
        riga.Text1.testo = selezione::testoSelezionati(n);
    } else {
        prompter().beep();
        riga.Text1.testo = QStringLiteral("Nessun Oggetto selezionato");
        riga.Text2.testo.clear();
    }
    if (strumento && strumento->modifica())
        riga.Label2 = static_cast<StrumentoModifica*>(strumento.get())->conferma();
    riga.Text2 = CampoRiga{
        QStringLiteral("<Invio> oppure <Clic Pulsante destro>    - <Esc> Annulla"), true, false};
}

// --- Aids ------------------------------------------------------------------------------------

void GestoreStrumenti::cambiaStep() {
    aiuti::cambiaStep(aiuti_);
    if (aiutiCambiati) aiutiCambiati();
}

void GestoreStrumenti::cambiaGrid() {
    aiuti::cambiaGrid(aiuti_);
    // Only the grid is drawn on the page, so only this toggle redraws it.
    ctx.VisualizzaPagina();
    if (aiutiCambiati) aiutiCambiati();
}

void GestoreStrumenti::cambiaOrto() {
    aiuti::cambiaOrto(aiuti_);
    if (aiutiCambiati) aiutiCambiati();
}

void GestoreStrumenti::impostaFiltro(const QString& filtro) {
    aiuti_.FiltroSelezione = filtro;
    // During a command, the feedback is hidden and the prompts restart from phase 0, so a
    // selection begun under the old filter starts over.
    if (attivo()) {
        riscontro.Shape1.visibile = riscontro.Shape2.visibile = false;
        riscontro.Line3.visibile = false;
        scrivilabel1();
        riga.Label2.clear();
        riga.Text2.testo.clear();
    }
    if (aiutiCambiati) aiutiCambiati();
}

bool GestoreStrumenti::chiediPasso() {
    const QString domanda = QStringLiteral(
        "Specificare Valore (mm.)\nPasso con cui disegnare la Griglia Guida (F7).\n"
        "Punti fissi in cui si sposta il mouse se attiva l'opzione Step(F6)");
    // Asks again after an invalid value. A cancelled dialog or an empty answer returns false with
    // the step unchanged. The dialog proposes the current step as an integer.
    for (;;) {
        const std::optional<QString> r =
            prompter().input(domanda, QStringLiteral("Passo Step/Grid"),
                             QString::number(vb::CInt(double(aiuti_.PassoGridStep))));
        if (!r) return false;
        const aiuti::PassoDigitato p = aiuti::leggiPasso(*r);
        if (p.vuoto) return false;
        if (!p.valore) {
            prompter().beep();
            prompter().message(QStringLiteral("Inserire Valore in mm. Maggiore o Uguale di 1"));
            continue;
        }
        // A valid step is stored, the page is redrawn for the grid, and the listeners are told.
        aiuti_.PassoGridStep = *p.valore;
        ctx.VisualizzaPagina();
        if (aiutiCambiati) aiutiCambiati();
        return true;
    }
}

}  // namespace velmora::designer
