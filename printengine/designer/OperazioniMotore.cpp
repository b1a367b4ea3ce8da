#include "OperazioniMotore.h"

#include "DialoghiDesigner.h"
#include "Errore.h"
#include "Modifiche.h"
#include "Prompter.h"
#include "Registry.h"
#include "RegoleDialoghi.h"
#include "Selezione.h"
#include "ValoriComando.h"
#include "clsModStampa.h"

namespace velmora::designer::motore {

namespace {

selezione::Opzioni opzioni(clsModStampa& m) {
    selezione::Opzioni o;
    o.evidenzia = [&m](const ClsComandi& c) {
        // The highlight is a courtesy: a picture that cannot take it costs nothing.
        try {
            m.Pic_VisualizzaOggetto(c.NomeComando, c.StringaComando, false);
        } catch (const std::exception&) {
        }
    };
    return o;
}

void conta(clsModStampa& m, const selezione::Esito& e, const QString& titolo) {
    m.stato().NumOggettiSelezionati += e.nuovi;
    if (!e.scarti.isEmpty()) {
        const Scarto& s = e.scarti.first();
        m.prompter().message(s.descrizione.isEmpty() ? descrizioneErrore(s.numero) : s.descrizione,
                             platform::vbOKOnly, titolo);
    }
}

}  // namespace

ClsPagina::Collezione& comandiPagina(clsModStampa& m) {
    const int32_t n = m.stato().nPagCorr;
    const QList<PaginaPtr>* pagine = m.Pagine();
    if (!pagine || n < 1 || n > pagine->size())
        throw Errore(ErrIndice, descrizioneErrore(ErrIndice));
    return (*pagine)[n - 1]->Comandi();
}

void selezOggetti(clsModStampa& m, float xo, float yo, float R) {
    conta(m, selezione::selezOggetti(comandiPagina(m), xo, yo, R, opzioni(m)),
          QStringLiteral("Seleziona Oggetti"));
}

void selezFin(clsModStampa& m, Punto a, Punto b) {
    conta(m, selezione::selezFin(comandiPagina(m), a.x, a.y, b.x, b.y, opzioni(m)),
          QStringLiteral("Seleziona Finestra"));
}

void selezInters(clsModStampa& m, Punto a, Punto b) {
    conta(m, selezione::selezInters(comandiPagina(m), a.x, a.y, b.x, b.y, opzioni(m)),
          QStringLiteral("Seleziona Intersezione"));
}

void selezintersStira(clsModStampa& m, Punto a, Punto b) {
    conta(m, selezione::selezintersStira(comandiPagina(m), a.x, a.y, b.x, b.y, opzioni(m)),
          QStringLiteral("Seleziona Intersezione x Stira"));
}

void AnnullaStatoComandi(clsModStampa& m) {
    const int32_t n = m.stato().nPagCorr;
    const QList<PaginaPtr>* pagine = m.Pagine();
    if (pagine && n >= 1 && n <= pagine->size())
        selezione::AnnullaStatoComandi((*pagine)[n - 1]->Comandi());
}

void eseguiModifica(clsModStampa& m, const QString& tipo) {
    ClsPagina::Collezione& comandi = comandiPagina(m);
    const ComandoDis& c = m.stato().ComandoCorrente;
    const modifiche::Modifica mod{tipo, c.P1, c.P2};
    ClsPagina::Collezione dopo;
    const modifiche::Esito e = modifiche::eseguiModifica(comandi, mod, dopo);
    if (e.rifiutata) throw Errore(ErrChiamataNonValida, e.messaggio);
    comandi = dopo;
    if (!e.scarti.isEmpty()) {
        const Scarto& s = e.scarti.first();
        throw Errore(s.numero,
                     s.descrizione.isEmpty() ? descrizioneErrore(s.numero) : s.descrizione);
    }
}

// The text dialog filled from the default text attributes, at the clicked point.
ValoriTesto valoriInserimento(clsModStampa& m, const QString& caption, Punto P) {
    AttributiPredefiniti& a = m.stato().attributi;
    // A default font without a name: every text default back to its start value.
    if (a.CarattereTesto_gen.trimmed().isEmpty()) {
        const AttributiPredefiniti iniziali;
        a.CarattereTesto_gen = iniziali.CarattereTesto_gen;
        a.DimensTesto_gen = iniziali.DimensTesto_gen;
        a.BoldTesto_gen = iniziali.BoldTesto_gen;
        a.CorsivoTesto_gen = iniziali.CorsivoTesto_gen;
        a.BarratoTesto_gen = iniziali.BarratoTesto_gen;
        a.SottolineatoTesto_gen = iniziali.SottolineatoTesto_gen;
        a.ColoreTesto_gen = iniziali.ColoreTesto_gen;
        a.OpacoTesto_gen = iniziali.OpacoTesto_gen;
        a.ColoreOpacoTesto_gen = iniziali.ColoreOpacoTesto_gen;
    }
    ValoriTesto v;
    v.caption = caption;
    v.carattere = platform::FontChoice{
        a.CarattereTesto_gen,       double(a.DimensTesto_gen), a.BoldTesto_gen,
        a.CorsivoTesto_gen,         a.SottolineatoTesto_gen,   a.BarratoTesto_gen,
        uint32_t(a.ColoreTesto_gen)};
    v.opaco = a.OpacoTesto_gen;
    v.coloreOpaco = uint32_t(a.ColoreOpacoTesto_gen);
    v.cornicCampiVisibile = false;
    v.Text3 = specifica::fisso3(P.x);
    v.Text4 = specifica::fisso3(P.y);
    return v;
}

void inserisciTesto(clsModStampa& m, const QString& nome, Punto P) {
    ValoriTesto v = valoriInserimento(m, QStringLiteral("Inserisci ") + nome, P);
    if (nome == QLatin1String("Testo Esteso")) {
        v.etichettaText2 = QStringLiteral(" Interlinea mm. ");
        v.Text2 = QStringLiteral("6");
        v.Text8 = QStringLiteral("70");
        v.Text8Abilitato = true;
    } else {
        v.etichettaText2 = QStringLiteral(" Angolo Rotazione ");
        v.Text2 = QStringLiteral("0");
        v.Text8 = QStringLiteral("Et");
        v.Text8Abilitato = false;
    }
    m.dialoghi().tipoTesto(contestoDelLavoro(m), v);
}

void inserisciImmagine(clsModStampa& m, Punto P) {
    ValoriTesto v = valoriInserimento(m, QStringLiteral("Inserisci Immagine"), P);
    v.Text8 = QStringLiteral("Im");
    v.Text8Abilitato = false;
    m.dialoghi().tipoTesto(contestoDelLavoro(m), v);
}

namespace {

// The selected commands of one kind, in page order.
QList<const ClsComandi*> selezionati(const ClsPagina::Collezione& comandi, const QString& nome) {
    QList<const ClsComandi*> r;
    for (const ComandoPtr& c : comandi)
        if (c->NomeComando == nome && c->StatoComando == QLatin1String("Selezionato")) r << c.get();
    return r;
}

// The value of a key in the first object, and whether the others differ.
QString valore(const QList<const ClsComandi*>& oggetti, const QString& chiave, bool& vari) {
    const QString primo =
        Estrai_Valore(chiave, oggetti.first()->StringaComando).value_or(QString());
    vari = false;
    for (const ClsComandi* c : oggetti)
        if (Estrai_Valore(chiave, c->StringaComando).value_or(QString()) != primo) vari = true;
    return primo;
}

QStringList specifiche(const ClsPagina::Collezione& comandi, const QString& nome) {
    QStringList r;
    for (const ClsComandi* c : selezionati(comandi, nome)) r << c->StringaComando;
    return r;
}

}  // namespace

void proprietaOggetto(clsModStampa& m) {
    // Each kind with selected objects opens its dialog in turn, filled from the
    // first selected object of that kind and marked where the others differ.
    const ClsPagina::Collezione comandi = comandiPagina(m);
    const ContestoDialogo ctx = contestoDelLavoro(m);
    struct Tipo {
        QString nome, uno, molti;
    };
    const Tipo superfici[] = {
        {QStringLiteral("Superficie"), QStringLiteral("Proprietà Superficie Selezionata"),
         QStringLiteral("Proprietà Superfici Selezionate")},
        {QStringLiteral("Cerchio"), QStringLiteral("Proprietà Cerchio Selezionato"),
         QStringLiteral("Proprietà Cerchi Selezionati")},
        {QStringLiteral("Rettangolo"), QStringLiteral("Proprietà Rettangolo Selezionato"),
         QStringLiteral("Proprietà Rettangoli Selezionati")}};
    for (const Tipo& t : superfici) {
        const QStringList sel = specifiche(comandi, t.nome);
        if (sel.isEmpty()) continue;
        ValoriSuperficie v;
        riempiSuperficie(t.nome, sel, v);
        m.dialoghi().tipoSuperficie(ctx, v);
    }
    const Tipo linee[] = {
        {QStringLiteral("Polilinea"), QStringLiteral("Proprietà Polilinea Selezionata"),
         QStringLiteral("Proprietà Polilinee Selezionate")},
        {QStringLiteral("Arco"), QStringLiteral("Proprietà Arco Selezionato"),
         QStringLiteral("Proprietà Archi Selezionati")},
        {QStringLiteral("Linea"), QStringLiteral("Proprietà Linea Selezionata"),
         QStringLiteral("Proprietà Linee Selezionate")}};
    for (const Tipo& t : linee) {
        const QStringList sel = specifiche(comandi, t.nome);
        if (sel.isEmpty()) continue;
        ValoriLinea v;
        riempiLinea(t.nome, sel, v);
        m.dialoghi().tipoLinea(ctx, v);
    }
    const Tipo testi[] = {
        {QStringLiteral("Testo"), QStringLiteral("Proprietà Testo Selezionato"),
         QStringLiteral("Proprietà Testi Selezionati")},
        {QStringLiteral("Testo Esteso"), QStringLiteral("Proprietà Testo Esteso Selezionato"),
         QStringLiteral("Proprietà Testi Estesi Selezionati")},
        {QStringLiteral("Immagine"), QStringLiteral("Proprietà Immagine Selezionata"),
         QStringLiteral("Proprietà Immagini Selezionate")}};
    for (const Tipo& t : testi) {
        const QList<const ClsComandi*> sel = selezionati(comandi, t.nome);
        if (sel.isEmpty()) continue;
        ValoriTesto v;
        const bool uno = sel.size() == 1;
        v.caption = uno ? t.uno : t.molti;
        v.cornicCampiVisibile = false;
        bool vari = false;
        v.Text1 = uno ? valore(sel, QStringLiteral("Testo="), vari)
                      : QStringLiteral("Click su carattere modifica impostazioni");
        v.Text3 = valore(sel, QStringLiteral("x1="), vari);
        if (vari) v.Text3 = QStringLiteral("Vari");
        v.Text4 = valore(sel, QStringLiteral("y1="), vari);
        if (vari) v.Text4 = QStringLiteral("Vari");
        v.posizioneAbilitata = uno;
        m.dialoghi().tipoTesto(ctx, v);
    }
}

void Aggiungi_ObjModel(clsModStampa& m, const QString& nome, Punto P) {
    com::BSTR b = com::toBstr(nome);
    com::VARIANT x, y;
    x.vt = com::VT_R4;
    x.fltVal = P.x;
    y.vt = com::VT_R4;
    y.fltVal = P.y;
    const com::HRESULT hr = m.Aggiungi_ObjModel(&b, &x, &y);
    com::SysFreeString(b);
    if (hr < 0) throw Errore(ErrChiamataNonValida, descrizioneErrore(ErrChiamataNonValida));
}

}  // namespace velmora::designer::motore
