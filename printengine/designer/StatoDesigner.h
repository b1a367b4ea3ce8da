#pragma once

// The designer's state as plain data: the command row,
// the coordinate panel and the feedback drawn over the page. The tool manager
// writes it; the wiring copies it to the host's controls and the overlay paints
// the feedback. Feedback coordinates are screen millimetres of the page picture.

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>

namespace velmora::designer {

struct CampoRiga {
    QString testo;
    bool abilitato = false;  // enabled on white, else disabled on grey
    bool blu = false;        // locked, blue text (the distance-angle result)
};

struct RigaComandi {
    QString Label1 = QStringLiteral("Comando: ");
    QString Label2;
    CampoRiga Text1, Text2;
};

struct BarraCoordinate {
    QString Text3, Text4, Text5, Text6, Text7;
};

// A pen as the device context takes it: style 0-5, width in pixels, colour 0x00BBGGRR.
struct Penna {
    int stile = 0;
    int larghezza = 1;
    uint32_t colore = 0;
    bool operator==(const Penna&) const = default;
};

struct Linea {
    bool visibile = false;
    QPointF a, b;
    Penna penna;
};

struct Forma {
    enum Tipo { Rettangolo, Cerchio } tipo = Rettangolo;
    bool visibile = false;
    QRectF rett;  // for a circle, its bounding square
    Penna bordo;
    // Fill: -1 none (transparent), 6 solid, 0-5 hatch styles.
    int campitura = -1;
    uint32_t coloreCampitura = 0;
};

struct Riscontro {
    Linea Line1, Line2;  // cross-hair
    Linea Line3, Line4;  // rubber lines
    Forma Shape1;        // rubber rectangle or circle, selection window
    Forma Shape2;        // pick box
};

}  // namespace velmora::designer
