#pragma once

// The edit tools: objects are selected by pick, window or crossing, confirmed,
// then (for move, copy, rotate, mirror and stretch) a base and a final point are
// given; the engine's edit routines do the rest.

#include "Strumento.h"

namespace velmora::designer {

class StrumentoModifica : public Strumento {
public:
    using Strumento::Strumento;
    bool modifica() const override { return true; }
    void prompt(GestoreStrumenti& g) override;
    QString secondaRiga(const GestoreStrumenti&) const override;
    void clicksin(GestoreStrumenti& g, Punto P) override;
    void clickdes(GestoreStrumenti& g) override;
    void riscontro(GestoreStrumenti& g, Punto Q) override;
    bool orto(const GestoreStrumenti& g) const override;
    void traccia(GestoreStrumenti& g, Punto A, Punto Q) override;
    void esegui(GestoreStrumenti& g) override;

    // "Ogget", "Fines" or "Inters" for this command.
    virtual QString filtro(const GestoreStrumenti& g) const;
    bool pick(const GestoreStrumenti& g) const;
    // Whether a base point and a final point follow the selection.
    virtual bool conPunti() const { return true; }
    virtual QString conferma() const = 0;  // second line after a selection

protected:
    void selezionaFinestra(GestoreStrumenti& g, Punto P);
    void chiediPuntoBase(GestoreStrumenti& g);
};

class StrumentoCancella final : public StrumentoModifica {
public:
    StrumentoCancella() : StrumentoModifica(QStringLiteral("Cancella")) {}
    bool conPunti() const override { return false; }
    QString conferma() const override { return QStringLiteral("Conferma Cancella"); }
};

class StrumentoProprieta final : public StrumentoModifica {
public:
    StrumentoProprieta() : StrumentoModifica(QStringLiteral("Proprietà Oggetto")) {}
    bool conPunti() const override { return false; }
    QString conferma() const override { return QStringLiteral("Conferma Selezione"); }
};

class StrumentoSposta final : public StrumentoModifica {
public:
    StrumentoSposta() : StrumentoModifica(QStringLiteral("Sposta")) {}
    QString conferma() const override { return QStringLiteral("Conferma Oggetti da Spostare"); }
};

class StrumentoCopia final : public StrumentoModifica {
public:
    StrumentoCopia() : StrumentoModifica(QStringLiteral("Copia")) {}
    QString conferma() const override { return QStringLiteral("Conferma Oggetti da Copiare"); }
};

class StrumentoRuota final : public StrumentoModifica {
public:
    StrumentoRuota() : StrumentoModifica(QStringLiteral("Ruota")) {}
    QString conferma() const override { return QStringLiteral("Conferma Oggetti da Ruotare"); }
};

class StrumentoSpecchio final : public StrumentoModifica {
public:
    StrumentoSpecchio() : StrumentoModifica(QStringLiteral("Specchio")) {}
    QString conferma() const override { return QStringLiteral("Conferma Specchio"); }
};

// Always a crossing window that marks the vertices inside; the ticked mode is
// left alone, so it is back in force once the stretch has run.
class StrumentoStira final : public StrumentoModifica {
public:
    StrumentoStira() : StrumentoModifica(QStringLiteral("Stira")) {}
    QString filtro(const GestoreStrumenti&) const override { return QStringLiteral("Inters"); }
    QString conferma() const override { return QStringLiteral("Conferma Oggetti da Stirare"); }
};

}  // namespace velmora::designer
