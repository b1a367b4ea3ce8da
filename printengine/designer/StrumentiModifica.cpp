/*
 * Runs the edit commands as one state machine shared by all edit tools. In FaseComando 0 and 1,
 * objects are selected either by a pick near the pointer or by a window whose kind comes from the
 * selection filter. A right click confirms the selection; phases 2 and 3 then take a base point
 * and a final point or angle, and esegui hands the work to the engine's edit routines. Every step
 * rewrites the manager's prompt line (riga) and feedback shapes (riscontro). The command name
 * switches the wording and the Stira, Ruota, Specchio and properties cases, and Attesa wraps the
 * window selection and the edit run so the busy cursor is cleared however the block ends.
 */
#include "StrumentiModifica.h"

#include <cmath>

#include "GestoreStrumenti.h"
#include "ModuloFunzioniGeometria.h"
#include "OperazioniMotore.h"
#include "Prompter.h"
#include "VbConv.h"
#include "clsModStampa.h"

namespace velmora::designer {

namespace geo = ModuloFunzioniGeometria;

namespace {
// The hourglass while the engine works, back to normal however it ends.
class Attesa {
public:
    // With attiva false nothing is toggled, so the destructor also leaves the cursor alone;
    // copying is deleted so the off switch runs once per on.
    explicit Attesa(ContestoStrumenti& c, bool attiva = true) : ctx(c), on(attiva) {
        if (on) ctx.attesa(true);
    }
    ~Attesa() {
        if (on) ctx.attesa(false);
    }
    Attesa(const Attesa&) = delete;
    Attesa& operator=(const Attesa&) = delete;

private:
    ContestoStrumenti& ctx;
    bool on;
};
}  // namespace

QString StrumentoModifica::filtro(const GestoreStrumenti& g) const {
    // aiuti() is reached through const_cast because only a const manager is passed in here.
    return const_cast<GestoreStrumenti&>(g).aiuti().FiltroSelezione;
}

bool StrumentoModifica::pick(const GestoreStrumenti& g) const {
    // Only the Ogget filter selects by clicking an object; Fines and Inters draw a window in
    // selezionaFinestra.
    return filtro(g) == QLatin1String("Ogget");
}

void StrumentoModifica::prompt(GestoreStrumenti& g) {
    // A new command starts with no selection counted, which clickdes later tests before
    // confirming.
    g.NumOggettiSelezionati() = 0;
    // Stira's filter is always Inters, so it never takes the pick branch; its label just omits the
    // filter letter.
    if (nome() == QLatin1String("Stira")) {
        g.riga.Label1 = QStringLiteral(" Stira _ Primo Punto:");
        g.riscontro.Shape1.tipo = Forma::Rettangolo;
        return;
    }
    if (pick(g)) {
        g.riga.Label1 = nome() + QStringLiteral(" _ Selez. Oggetto: ");
        g.riscontro.Shape2.visibile = true;
    } else {
        // The filter's first letter is shown, e.g. "Sposta (F) _ Primo Punto:" for Fines or (I)
        // for Inters.
        g.riga.Label1 =
            nome() + QStringLiteral(" (") + filtro(g).left(1) + QStringLiteral(") _ Primo Punto:");
        g.riscontro.Shape1.tipo = Forma::Rettangolo;
    }
}

QString StrumentoModifica::secondaRiga(const GestoreStrumenti&) const {
    return QStringLiteral("Secondo Punto: ");
}

void StrumentoModifica::selezionaFinestra(GestoreStrumenti& g, Punto P) {
    clsModStampa* m = g.contesto().motore();
    if (!m) return;
    const Punto P1 = g.ComandoCorrente().P1;
    {
        Attesa attesa(g.contesto());
        const QString f = filtro(g);
        // Stira is tested before the filter because its filter reads Inters, yet it needs the
        // stretch crossing instead of the plain one.
        if (nome() == QLatin1String("Stira"))
            motore::selezintersStira(*m, P1, P);
        else if (f == QLatin1String("Fines"))
            motore::selezFin(*m, P1, P);
        else
            motore::selezInters(*m, P1, P);
    }
    // After a window the phase goes back to 0, so the next left click starts another window or
    // pick.
    g.riscontro.Shape1.visibile = false;
    g.riscontro.Line3.visibile = false;
    g.contesto().paginaDisegnata();
    g.scriviTrov();
    g.FaseComando = 0;
}

void StrumentoModifica::clicksin(GestoreStrumenti& g, Punto P) {
    ComandoDis& c = g.ComandoCorrente();
    clsModStampa* m = g.contesto().motore();
    if (!m) return;
    switch (g.FaseComando) {
        case 0:
        case 1:
            if (pick(g)) {
                // The pick half-width is divided by FattoreScala to match the units of P; e.g. 2
                // at scale 4 gives a tolerance of 0.5. The phase is left unchanged, so each
                // further click picks again.
                motore::selezOggetti(*m, P.x, P.y,
                                     float(GestoreStrumenti::META_PICK_MM / g.FattoreScala()));
                g.contesto().paginaDisegnata();
                g.scriviTrov();
            } else if (g.FaseComando == 0) {
                c.P1 = P;
                g.FaseComando = 1;
                g.scrivilabel2();
                g.riga.Text1.testo = g.testoPunto(P);
            } else {
                selezionaFinestra(g, P);
            }
            return;
        // Reached after chiediPuntoBase: the base point becomes P1, and the second field reopens
        // for the final point, or for the angle with Ruota.
        case 2: {
            c.P1 = P;
            g.FaseComando = 3;
            const bool specchio = nome() == QLatin1String("Specchio");
            g.riga.Label1 = specchio && pick(g)
                                ? QStringLiteral("Primo Punto - Asse:")
                                : QStringLiteral("<") + nome() + QStringLiteral("> Punto Base:");
            g.riga.Text1.testo = g.testoPunto(P);
            g.riga.Label2 = nome() == QLatin1String("Ruota") ? QStringLiteral("Angolo Rotazione:")
                            : specchio ? QStringLiteral("Secondo Punto - Asse:")
                                       : QStringLiteral("Punto Finale:");
            g.riga.Text2 = CampoRiga{QString(), true, false};
            return;
        }
        default:
            // Ortho snaps the final point against the base point before it is stored.
            if (g.aiuti().OrtoAttivo == 1) P = aiuti::ortogonale(c.P1, P);
            if (nome() == QLatin1String("Ruota")) {
                // The angle the second field shows (period notation), or the one typed there.
                double angolo = vb::Val(g.riga.Text2.testo);
                // A picked rotation angle is rounded to three decimals, e.g. 37.12849 gives
                // round(37128.49)/1000 = 37.128.
                if (pick(g)) angolo = std::round(angolo * 1000.0) / 1000.0;
                // The angle goes in P2.x with y 0, so Ruota carries degrees where the other edits
                // carry a point.
                c.P2 = Punto{float(angolo), 0};
            } else {
                c.P2 = P;
            }
            esegui(g);
    }
}

void StrumentoModifica::chiediPuntoBase(GestoreStrumenti& g) {
    g.FaseComando = 2;
    g.riga.Label1 = QStringLiteral("<") + nome() + QLatin1Char('>');
    g.riga.Text1.testo.clear();
    g.riga.Label2 = nome() == QLatin1String("Specchio") ? QStringLiteral("Primo Punto - Asse:")
                                                        : QStringLiteral("Punto Base:");
    g.riga.Text2 = CampoRiga{QString(), true, false};
    g.riscontro.Shape1.visibile = false;
    g.riscontro.Shape2.visibile = false;
    g.riscontro.Line3.visibile = false;
}

void StrumentoModifica::clickdes(GestoreStrumenti& g) {
    // A right click is the confirmation key; whether anything is selected decides between running
    // and beeping.
    const bool nessuno = g.NumOggettiSelezionati() <= 0;
    if (!conPunti()) {
        // Confirming with nothing selected: a beep, and the command ends.
        if (nessuno) {
            g.prompter().beep();
            g.annullacomandoDis();
        } else {
            esegui(g);
        }
        return;
    }
    // Confirmation is accepted only in phase 0, or in phase 3 for picked selections other than
    // Stira; a right click in any other phase cancels the command.
    const bool conferma =
        g.FaseComando == 0 || (g.FaseComando == 3 && pick(g) && nome() != QLatin1String("Stira"));
    if (!conferma) {
        g.annullacomandoDis();
        return;
    }
    if (nessuno) {
        g.prompter().beep();
        g.annullacomandoDis();
        return;
    }
    // With objects selected, the command moves to phase 2 to ask for the base point.
    chiediPuntoBase(g);
}

void StrumentoModifica::riscontro(GestoreStrumenti& g, Punto Q) {
    const int fase = g.FaseComando;
    const ComandoDis& c = g.ComandoCorrente();
    if (pick(g)) {
        const float fs = g.FattoreScala();
        // The pick box is 2 × META_PICK_MM wide and ALTEZZA_PICK_MM tall, centred on the scaled
        // pointer; e.g. Q.x 10 at scale 2 with half-width 3 gives left 17 and width 6.
        const double w = 2 * GestoreStrumenti::META_PICK_MM, h = GestoreStrumenti::ALTEZZA_PICK_MM;
        g.riscontro.Shape2.rett = QRectF(Q.x * fs - w / 2, Q.y * fs - h / 2, w, h);
        if (fase >= 2) g.riga.Text2.testo = g.testoPunto(Q);
        if (fase == 3) g.disTraccia(c.P1, Q);
        return;
    }
    // Cancella never takes points, so only the window rubber band of phase 1 is drawn.
    if (nome() == QLatin1String("Cancella")) {
        if (fase == 1) g.disTraccia(c.P1, Q);
        return;
    }
    if (fase == 1 || fase == 3) {
        g.disTraccia(c.P1, Q);
    } else if (g.riga.Label2.isEmpty() && !g.riga.Text1.testo.startsWith(QLatin1String("Nessu"))) {
        g.riga.Text1.testo = g.testoPunto(Q);
    } else if (!g.riga.Label2.startsWith(QLatin1String("Conferma"))) {
        g.riga.Text2.testo = g.testoPunto(Q);
    }
}

bool StrumentoModifica::orto(const GestoreStrumenti& g) const {
    // Ortho applies only to the final point, which is measured from the base point in P1.
    return g.FaseComando == 3;
}

void StrumentoModifica::traccia(GestoreStrumenti& g, Punto A, Punto Q) {
    if (g.FaseComando == 1) {
        g.mostraFinestra(A, Q);
        g.riga.Text2.testo = g.testoPunto(Q);
    } else if (g.FaseComando == 3 && nome() == QLatin1String("Ruota")) {
        // AngoloPunto's radians are converted to degrees (e.g. PI/2 gives 90) and written to the
        // second field, which clicksin then reads back for Ruota.
        const double gradi = double(geo::AngoloPunto(A, Q)) * 180.0 / geo::PI;
        g.riga.Text2.testo = vb::Trim(vb::Str(float(gradi)));
    }
}

void StrumentoModifica::esegui(GestoreStrumenti& g) {
    clsModStampa* m = g.contesto().motore();
    if (!m) return;
    // Proprietà Oggetto runs with Attesa built inactive, so no hourglass is shown around the
    // properties call.
    const bool proprieta = nome() == QStringLiteral("Proprietà Oggetto");
    {
        Attesa attesa(g.contesto(), !proprieta);
        if (proprieta)
            motore::proprietaOggetto(*m);
        else
            motore::eseguiModifica(*m, nome());
    }
    // The command is reset after the engine call; with no engine it returns earlier and stays as
    // it was.
    g.annullacomandoDis();
}

}  // namespace velmora::designer
