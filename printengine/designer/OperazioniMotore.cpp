/*
 * Connects the designer to the engine for the page currently shown. Each selection runs a
 * selezione routine over that page's command collection, adds the newly marked count to the engine
 * state and reports the first object it left out. An edit is computed into a separate collection
 * that then replaces the page's commands. The insert calls fill the text dialog from the default
 * text attributes and hand it to the engine's dialogs. Page-bound calls go through comandiPagina,
 * so a missing page becomes a thrown Errore; AnnullaStatoComandi instead does nothing.
 */
#include "OperazioniMotore.h"

#include "DialoghiDesigner.h"
#include "Errore.h"
#include "Modifiche.h"
#include "OggettiModello.h"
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
    // The callback captures the engine by reference, so it is valid only while the engine lives;
    // each caller below uses it within the same call.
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
    // The count grows by the newly marked objects even when some were left out.
    m.stato().NumOggettiSelezionati += e.nuovi;
    // Only the first object left out is reported, in one OK message under the operation's caption;
    // its own description wins, otherwise the text for its error number.
    if (!e.scarti.isEmpty()) {
        const Scarto& s = e.scarti.first();
        m.prompter().message(s.descrizione.isEmpty() ? descrizioneErrore(s.numero) : s.descrizione,
                             platform::vbOKOnly, titolo);
    }
}

}  // namespace

ClsPagina::Collezione& comandiPagina(clsModStampa& m) {
    // nPagCorr is 1-based: with three pages, 3 reads index 2, while 0, 4 or a null page list throw
    // ErrIndice.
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
    // Same bounds as comandiPagina but without the throw: with no valid page there is nothing to
    // clear.
    if (pagine && n >= 1 && n <= pagine->size())
        selezione::AnnullaStatoComandi((*pagine)[n - 1]->Comandi());
}

void eseguiModifica(clsModStampa& m, const QString& tipo) {
    ClsPagina::Collezione& comandi = comandiPagina(m);
    const ComandoDis& c = m.stato().ComandoCorrente;
    // The edit's points are the current command's P1 and P2.
    const modifiche::Modifica mod{tipo, c.P1, c.P2};
    ClsPagina::Collezione dopo;
    // The routine writes its result into dopo and leaves comandi untouched, so a refused edit
    // leaves the page as it was.
    const modifiche::Esito e = modifiche::eseguiModifica(comandi, mod, dopo);
    if (e.rifiutata) throw Errore(ErrChiamataNonValida, e.messaggio);
    // The page takes the edited collection before any left-out object is thrown, so the objects
    // that could be edited keep the change.
    comandi = dopo;
    if (!e.scarti.isEmpty()) {
        const Scarto& s = e.scarti.first();
        throw Errore(s.numero,
                     s.descrizione.isEmpty() ? descrizioneErrore(s.numero) : s.descrizione);
    }
}

namespace {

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
    // The clicked point fills the two coordinate fields through fisso3.
    v.Text3 = specifica::fisso3(P.x);
    v.Text4 = specifica::fisso3(P.y);
    return v;
}

}  // namespace

void inserisciTesto(clsModStampa& m, const QString& nome, Punto P) {
    ValoriTesto v = valoriInserimento(m, QStringLiteral("Inserisci ") + nome, P);
    // Extended text reuses the second field as line spacing (6) and enables Text8 with 70; other
    // texts keep it as rotation angle 0, with Text8 fixed at "Et" and disabled.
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

void proprietaOggetto(clsModStampa& m) {
    // The call is made only for its throw, so without a page shown the properties dialog never
    // opens.
    comandiPagina(m);  // no page shown: the subscript error
    proprietaSelezionati(m);
}

void Aggiungi_ObjModel(clsModStampa& m, const QString& nome, Punto P) {
    m.Aggiungi_ObjModel(nome, P.x, P.y);
}

}  // namespace velmora::designer::motore
