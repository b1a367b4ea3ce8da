// Selection and edits as members of the component: they work on the page the window
// shows, count into the designer's selection count, redraw newly selected objects
// highlighted and report what they passed over. No exception leaves them.

#include "Errore.h"
#include "Modifiche.h"
#include "Prompter.h"
#include "Registry.h"
#include "Selezione.h"
#include "clsModStampa.h"

namespace velmora {

namespace {

using namespace com;

// The shown page is nPagCorr, 1-based. The result is null when the list is missing, the number is
// out of range or the slot is empty: nPagCorr = 3 with two pages gives nullptr.
ClsPagina::Collezione* paginaMostrata(clsModStampa& j) {
    const QList<PaginaPtr>* p = j.Pagine();
    const int32_t n = j.stato().nPagCorr;
    if (!p || n < 1 || n > p->size() || !(*p)[n - 1]) return nullptr;
    return &(*p)[n - 1]->Comandi();
}

template <typename F>
HRESULT seleziona(clsModStampa& j, const QString& titolo, F&& f) {
    return protetto([&]() -> HRESULT {
        ClsPagina::Collezione* c = paginaMostrata(j);
        // A selection with no shown page shows the index error's description and still returns
        // S_OK, with nothing marked.
        if (!c) {
            j.prompter().message(descrizioneErrore(ErrIndice), platform::vbOKOnly, titolo);
            return S_OK;
        }
        selezione::Opzioni o;
        // A newly marked command is redrawn only while PicPrinter is set; without it the marks are
        // still made and counted.
        o.evidenzia = [&j](const ClsComandi& k) {
            if (!j.stato().PicPrinter) return;
            try {
                j.Pic_VisualizzaOggetto(k.NomeComando, k.StringaComando, false);
            } catch (...) {
                // The drawing commands report their own failures; the mark stays.
            }
        };
        const selezione::Esito e = f(*c, o);
        // The new marks are added to the running count rather than recounting the page, so marks
        // from earlier calls stay counted.
        j.stato().NumOggettiSelezionati += e.nuovi;
        // Only the first scrapped object's description is shown, and only after the count is
        // updated.
        if (!e.scarti.isEmpty())
            j.prompter().message(e.scarti.first().descrizione, platform::vbOKOnly, titolo);
        return S_OK;
    });
}

using Routine = modifiche::Esito (*)(ClsPagina::Collezione&, const modifiche::Modifica&);

HRESULT modifica(clsModStampa& j, BSTR* Tipo, Routine r) {
    return protetto([&]() -> HRESULT {
        // A null Tipo gives an empty type string, which is also the message title.
        const QString tipo = Tipo ? fromBstr(*Tipo) : QString();
        ClsPagina::Collezione* c = paginaMostrata(j);
        // Unlike a selection, an edit with no shown page reports the index error as its HRESULT.
        if (!c) return hresultFromErrorNumber(ErrIndice);
        const ComandoDis& cc = j.stato().ComandoCorrente;
        // The routine receives the type and the P1 and P2 points of the designer's current
        // command.
        const modifiche::Esito e = r(*c, {tipo, cc.P1, cc.P2});
        // The designer refuses such an edit before it runs; nothing was changed.
        if (e.rifiutata) return E_INVALIDARG;
        // One message per routine, not one per object.
        if (!e.scarti.isEmpty())
            j.prompter().message(e.scarti.first().descrizione, platform::vbOKOnly, tipo);
        return S_OK;
    });
}

}  // namespace

HRESULT clsModStampa::selezOggetti(float* xo, float* yo, float* R) {
    // Null arguments are refused before any page is looked up; the values are read through the
    // pointers only when the selection runs.
    if (!xo || !yo || !R) return E_POINTER;
    return seleziona(*this, QStringLiteral("Seleziona Oggetti"), [&](auto& c, const auto& o) {
        return selezione::selezOggetti(c, *xo, *yo, *R, o);
    });
}
HRESULT clsModStampa::selezFin(float* x1, float* y1, float* x2, float* y2) {
    if (!x1 || !y1 || !x2 || !y2) return E_POINTER;
    return seleziona(*this, QStringLiteral("Seleziona Finestra"), [&](auto& c, const auto& o) {
        return selezione::selezFin(c, *x1, *y1, *x2, *y2, o);
    });
}
HRESULT clsModStampa::selezInters(float* x1, float* y1, float* x2, float* y2) {
    if (!x1 || !y1 || !x2 || !y2) return E_POINTER;
    return seleziona(*this, QStringLiteral("Seleziona Intersezione"), [&](auto& c, const auto& o) {
        return selezione::selezInters(c, *x1, *y1, *x2, *y2, o);
    });
}
HRESULT clsModStampa::selezintersStira(float* x1, float* y1, float* x2, float* y2) {
    if (!x1 || !y1 || !x2 || !y2) return E_POINTER;
    return seleziona(*this, QStringLiteral("Seleziona Intersezione x Stira"),
                     [&](auto& c, const auto& o) {
                         return selezione::selezintersStira(c, *x1, *y1, *x2, *y2, o);
                     });
}
HRESULT clsModStampa::AnnullaStatoComandi() {
    // A page that does not exist has nothing to clear.
    if (ClsPagina::Collezione* c = paginaMostrata(*this)) selezione::AnnullaStatoComandi(*c);
    return S_OK;
}

HRESULT clsModStampa::eseguiComandoModifica_su_SupRetCerch(BSTR* Tipo) {
    // Each edit entry point differs only in the routine it hands to modifica.
    return modifica(*this, Tipo, modifiche::eseguiComandoModifica_su_SupRetCerch);
}
HRESULT clsModStampa::eseguiComandoModifica_su_PolArcLin(BSTR* Tipo) {
    return modifica(*this, Tipo, modifiche::eseguiComandoModifica_su_PolArcLin);
}
HRESULT clsModStampa::eseguiComandoModifica_su_Testi(BSTR* Tipo) {
    return modifica(*this, Tipo, modifiche::eseguiComandoModifica_su_Testi);
}
HRESULT clsModStampa::eseguiComandoModifica_su_TestiEstesi(BSTR* Tipo) {
    return modifica(*this, Tipo, modifiche::eseguiComandoModifica_su_TestiEstesi);
}
HRESULT clsModStampa::eseguiComandoModifica_su_Immagini(BSTR* Tipo) {
    return modifica(*this, Tipo, modifiche::eseguiComandoModifica_su_Immagini);
}
HRESULT clsModStampa::eseguiComandoModifica_su_ObjModel(BSTR* Tipo) {
    return modifica(*this, Tipo, modifiche::eseguiComandoModifica_su_ObjModel);
}

}  // namespace velmora
