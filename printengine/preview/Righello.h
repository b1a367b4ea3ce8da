#pragma once

// A ruler strip (PicRighello) in paper millimetres along the page picture.

#include <QWidget>

namespace velmora::anteprima {

class Righello final : public QWidget {
public:
    Righello(bool verticale, QWidget* parent = nullptr);
    // Start of the page along the strip (pixels), its length in screen mm, the zoom.
    double inizio = 0;
    double lunghezzaMm = 0;
    int zoom = 100;
    double pxMm = 96.0 / 25.4;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool verticale;
};

}  // namespace velmora::anteprima
