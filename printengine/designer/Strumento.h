#pragma once

// A drawing or edit command of the designer: its prompts, what each click does
// in each step, the feedback while the pointer moves and what completing it
// records or runs. The tool manager owns the command state and calls these.

#include <QString>

#include <memory>

#include "Punto.h"

namespace velmora::designer {

class GestoreStrumenti;

class Strumento {
public:
    explicit Strumento(QString nome) : nome_(std::move(nome)) {}
    virtual ~Strumento() = default;
    const QString& nome() const { return nome_; }

    virtual bool modifica() const { return false; }
    // The first prompt line (scrivilabel1), with whatever the start shows.
    virtual void prompt(GestoreStrumenti& g) = 0;
    // The second prompt line's caption after a first point (scrivilabel2).
    virtual QString secondaRiga(const GestoreStrumenti&) const { return {}; }
    virtual void clicksin(GestoreStrumenti& g, Punto P) = 0;
    virtual void clickdes(GestoreStrumenti& g);
    // Feedback for the pointer at Q (paper millimetres).
    virtual void riscontro(GestoreStrumenti& g, Punto Q);
    // The rubber band's anchor and whether it is made orthogonal to it.
    virtual Punto ancora(const GestoreStrumenti& g) const;
    virtual bool orto(const GestoreStrumenti&) const { return false; }
    // The command's own part of the rubber band.
    virtual void traccia(GestoreStrumenti&, Punto, Punto) {}
    // Completes the command (records the object or runs the edit).
    virtual void esegui(GestoreStrumenti&) {}

private:
    QString nome_;
};

// The tool of a command name (a polyline's text is reduced to its name);
// null for a name that is no command of the designer.
std::unique_ptr<Strumento> creaStrumento(const QString& nome);
bool eModifica(const QString& nome);
// Names of model objects placed by a click.
bool eOggettoModello(const QString& nome);

}  // namespace velmora::designer
