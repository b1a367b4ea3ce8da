/*
 * Declares the drawing tools that the command factory builds. Each is a Strumento subclass that
 * overrides the prompt, click, rubber-band and completion hooks the tool manager calls. Line,
 * circle, arc and rectangle each have one class. Polyline and surface share StrumentoVertici,
 * which gathers vertices on left clicks; the only difference between them is the minimum vertex
 * count that its pure superficie() switch selects. The distance-angle measure keeps the base
 * esegui, which does nothing. Text, image and model-object tools take their name from the
 * constructor, so one class serves several command names.
 */
#pragma once

// The drawing tools: line, circle, arc, rectangle, polyline, surface, the
// distance-angle measure, texts, images and model objects.

#include "Strumento.h"

namespace velmora::designer {

class StrumentoLinea final : public Strumento {
public:
    StrumentoLinea() : Strumento(QStringLiteral("Linea")) {}
    void prompt(GestoreStrumenti& g) override;
    QString secondaRiga(const GestoreStrumenti&) const override;
    void clicksin(GestoreStrumenti& g, Punto P) override;
    // Always true; StrumentoArco and StrumentoRettangolo keep the base's false.
    bool orto(const GestoreStrumenti&) const override { return true; }
    void traccia(GestoreStrumenti& g, Punto A, Punto Q) override;
    void esegui(GestoreStrumenti& g) override;
};

class StrumentoCerchio final : public Strumento {
public:
    StrumentoCerchio() : Strumento(QStringLiteral("Cerchio")) {}
    void prompt(GestoreStrumenti& g) override;
    QString secondaRiga(const GestoreStrumenti&) const override;
    void clicksin(GestoreStrumenti& g, Punto P) override;
    bool orto(const GestoreStrumenti&) const override { return true; }
    void traccia(GestoreStrumenti& g, Punto A, Punto Q) override;
    void esegui(GestoreStrumenti& g) override;
};

class StrumentoArco final : public Strumento {
public:
    StrumentoArco() : Strumento(QStringLiteral("Arco")) {}
    void prompt(GestoreStrumenti& g) override;
    QString secondaRiga(const GestoreStrumenti& g) const override;
    void clicksin(GestoreStrumenti& g, Punto P) override;
    void traccia(GestoreStrumenti& g, Punto A, Punto Q) override;
    void esegui(GestoreStrumenti& g) override;
};

class StrumentoRettangolo final : public Strumento {
public:
    StrumentoRettangolo() : Strumento(QStringLiteral("Rettangolo")) {}
    void prompt(GestoreStrumenti& g) override;
    QString secondaRiga(const GestoreStrumenti&) const override;
    void clicksin(GestoreStrumenti& g, Punto P) override;
    void traccia(GestoreStrumenti& g, Punto A, Punto Q) override;
    void esegui(GestoreStrumenti& g) override;
};

// "Polilinea" and "Superficie": vertices one click each, recorded on Enter.
class StrumentoVertici : public Strumento {
public:
    using Strumento::Strumento;
    void prompt(GestoreStrumenti& g) override;
    void clicksin(GestoreStrumenti& g, Punto P) override;
    // Overrides the base clickdes, which simply cancels the command.
    void clickdes(GestoreStrumenti& g) override;
    // Overrides the base, which anchors the rubber band on the command's P1.
    Punto ancora(const GestoreStrumenti& g) const override;
    bool orto(const GestoreStrumenti&) const override { return true; }
    void traccia(GestoreStrumenti& g, Punto A, Punto Q) override;
    void esegui(GestoreStrumenti& g) override;

protected:
    // Pure switch answered by the two concrete subclasses: false for a polyline, true for a
    // surface.
    virtual bool superficie() const = 0;
    // A surface needs at least 3 vertices to enclose an area, and a polyline needs 2 to have one
    // segment.
    int minimoVertici() const { return superficie() ? 3 : 2; }
};

class StrumentoPolilinea final : public StrumentoVertici {
public:
    StrumentoPolilinea() : StrumentoVertici(QStringLiteral("Polilinea")) {}

protected:
    bool superficie() const override { return false; }
};

class StrumentoSuperficie final : public StrumentoVertici {
public:
    StrumentoSuperficie() : StrumentoVertici(QStringLiteral("Superficie")) {}

protected:
    bool superficie() const override { return true; }
};

class StrumentoDistanzaAngolo final : public Strumento {
public:
    StrumentoDistanzaAngolo() : Strumento(QStringLiteral("Distanza-Angolo")) {}
    void prompt(GestoreStrumenti& g) override;
    QString secondaRiga(const GestoreStrumenti&) const override;
    void clicksin(GestoreStrumenti& g, Punto P) override;
    bool orto(const GestoreStrumenti&) const override { return true; }
    void traccia(GestoreStrumenti& g, Punto A, Punto Q) override;
};

// "Testo", "Testo Esteso" and "Immagine": one click, then the text dialog.
class StrumentoTesto final : public Strumento {
public:
    // The name passed in becomes nome(); creaStrumento passes Testo, Testo Esteso or Immagine, so
    // one class serves all three.
    explicit StrumentoTesto(const QString& nome) : Strumento(nome) {}
    void prompt(GestoreStrumenti& g) override;
    void clicksin(GestoreStrumenti& g, Punto P) override;
    // Overrides the base feedback, which draws the rubber band from the anchor once FaseComando is
    // at least 1.
    void riscontro(GestoreStrumenti& g, Punto Q) override;
};

// Data-bound model objects: one click places the object through the engine.
class StrumentoOggettoModello final : public Strumento {
public:
    // creaStrumento passes any name that eOggettoModello accepts, including prefixed names such as
    // one starting with Campo.
    explicit StrumentoOggettoModello(const QString& nome) : Strumento(nome) {}
    void prompt(GestoreStrumenti& g) override;
    void clicksin(GestoreStrumenti& g, Punto P) override;
    void riscontro(GestoreStrumenti& g, Punto Q) override;
};

}  // namespace velmora::designer
