#pragma once

// The page area (PicContainer): a background from dark at the bottom to light
// at the top, holding the page picture and its shadow. The wheel scrolls the
// page as the scroll bars do.

#include <QImage>
#include <QWidget>

class QScrollBar;

namespace velmora::anteprima {

class AreaPagina final : public QWidget {
    Q_OBJECT
public:
    explicit AreaPagina(QWidget* parent = nullptr);
    void setScrollBar(QScrollBar* verticale, QScrollBar* orizzontale);
    void setPixelPerMm(double v) { pxMm = v; }
    // Model mode shades in grey, document mode in blue.
    bool modello() const { return modo; }
    void setModello(bool m);
    // Draws the background again for the present size.
    void ImpostaSfondo();

signals:
    void ridimensionata();

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage sfondo;
    bool modo = false;
    double pxMm = 96.0 / 25.4;
    QScrollBar* VScroll = nullptr;
    QScrollBar* HScroll = nullptr;
};

}  // namespace velmora::anteprima
