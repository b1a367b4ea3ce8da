#pragma once

// The page picture on screen (PicPrinter): shows the image the engine's replay
// draws on. The designer watches its pointer events.

#include <QWidget>

class QImage;

namespace velmora::anteprima {

class PaginaWidget final : public QWidget {
public:
    explicit PaginaWidget(QWidget* parent = nullptr);
    // The picture shown, owned by the window; white while there is none.
    void setImmagine(const QImage* i);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const QImage* immagine = nullptr;
};

}  // namespace velmora::anteprima
