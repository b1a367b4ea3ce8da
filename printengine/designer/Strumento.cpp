/*
 * Holds the default behaviour every tool inherits: a right click cancels, the rubber band anchors
 * on P1, and the pointer's coordinates fill the prompt line before the first point. It also holds
 * the name lookups that turn a command's text into a tool; creaStrumento cuts the text at the
 * first '|' and returns the matching subclass, or null.
 */
#include "Strumento.h"

#include <QStringList>

#include "GestoreStrumenti.h"
#include "StrumentiDisegno.h"
#include "StrumentiModifica.h"

namespace velmora::designer {

// Default right click cancels the command; the edit and vertex tools override it.
void Strumento::clickdes(GestoreStrumenti& g) {
    g.annullacomandoDis();
}

Punto Strumento::ancora(const GestoreStrumenti& g) const {
    const ComandoDis& c = g.ComandoCorrente();
    return c.P1;
}

void Strumento::riscontro(GestoreStrumenti& g, Punto Q) {
    // From the first point on, the rubber band runs from ancora(), which a subclass may move.
    if (g.FaseComando >= 1) {
        g.disTraccia(ancora(g), Q);
        return;
    }
    // Before the first point: the pointer in whole millimetres, or on the step.
    AiutiDisegno a = g.aiuti();
    // Without the step, each coordinate is rounded to an integer, e.g. 12.6,3.4 shows as 13,3.
    if (a.StepAttivo != 1) {
        g.riga.Text1.testo =
            QString::number(qRound(Q.x)) + QLatin1Char(',') + QString::number(qRound(Q.y));
    } else {
        g.riga.Text1.testo = g.testoPunto(Q);
    }
}

bool eModifica(const QString& nome) {
    // Exact, case-sensitive names, the same ones the edit tools' constructors pass to Strumento.
    static const QStringList nomi = {QStringLiteral("Cancella"),
                                     QStringLiteral("Sposta"),
                                     QStringLiteral("Copia"),
                                     QStringLiteral("Ruota"),
                                     QStringLiteral("Specchio"),
                                     QStringLiteral("Stira"),
                                     QStringLiteral("Proprietà Oggetto")};
    return nomi.contains(nome);
}

bool eOggettoModello(const QString& nome) {
    // Prefix tests, so any name that merely starts with one of these counts as a model object.
    for (const char* prefisso : {"Campo", "Data Stampa", "Riepilogo Imponibile IVA",
                                 "Riepilogo Imposta x AliquotaIVA", "Rigo DDTMac", "IdCarcassa"})
        if (nome.startsWith(QLatin1String(prefisso))) return true;
    // Codice a Barre is the one model object that must match exactly.
    return nome == QLatin1String("Codice a Barre");
}

std::unique_ptr<Strumento> creaStrumento(const QString& testo) {
    // Only the part before the first '|' names the tool, e.g. "Polilinea|..." gives Polilinea;
    // text without '|' is taken whole.
    const QString nome = testo.section(QLatin1Char('|'), 0, 0);
    if (nome == QLatin1String("Linea")) return std::make_unique<StrumentoLinea>();
    if (nome == QLatin1String("Cerchio")) return std::make_unique<StrumentoCerchio>();
    if (nome == QLatin1String("Arco")) return std::make_unique<StrumentoArco>();
    if (nome == QLatin1String("Rettangolo")) return std::make_unique<StrumentoRettangolo>();
    if (nome == QLatin1String("Polilinea")) return std::make_unique<StrumentoPolilinea>();
    if (nome == QLatin1String("Superficie")) return std::make_unique<StrumentoSuperficie>();
    if (nome == QLatin1String("Distanza-Angolo"))
        return std::make_unique<StrumentoDistanzaAngolo>();
    if (nome == QLatin1String("Testo") || nome == QLatin1String("Testo Esteso") ||
        nome == QLatin1String("Immagine"))
        return std::make_unique<StrumentoTesto>(nome);
    if (nome == QLatin1String("Cancella")) return std::make_unique<StrumentoCancella>();
    if (nome == QLatin1String("Sposta")) return std::make_unique<StrumentoSposta>();
    if (nome == QLatin1String("Copia")) return std::make_unique<StrumentoCopia>();
    if (nome == QLatin1String("Ruota")) return std::make_unique<StrumentoRuota>();
    if (nome == QLatin1String("Specchio")) return std::make_unique<StrumentoSpecchio>();
    if (nome == QLatin1String("Stira")) return std::make_unique<StrumentoStira>();
    if (nome == QStringLiteral("Proprietà Oggetto")) return std::make_unique<StrumentoProprieta>();
    // Model objects are checked last, after every exact name.
    if (eOggettoModello(nome)) return std::make_unique<StrumentoOggettoModello>(nome);
    // Null for an unknown name, so callers must test the result.
    return nullptr;
}

}  // namespace velmora::designer
