#include "OperazioniMotore.h"

#include "Errore.h"
#include "Modifiche.h"
#include "Prompter.h"
#include "Registry.h"
#include "Selezione.h"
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

void inserisciTesto(clsModStampa&, const QString&, Punto) {}

void inserisciImmagine(clsModStampa&, Punto) {}

void proprietaOggetto(clsModStampa&) {}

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
