#pragma once

// The page picture on screen (PicPrinter): shows the image the engine's replay
// draws on and hands the pointer to whoever hosts it.

#include <QWidget>

class QImage;
class QMouseEvent;

namespace velmora::anteprima {

class PaginaWidget final : public QWidget {
    Q_OBJECT
public:
    explicit PaginaWidget(QWidget* parent = nullptr);
    // The picture shown, owned by the window; white while there is none.
    void setImmagine(const QImage* i);

signals:
    void premuto(QMouseEvent* e);
    void mosso(QMouseEvent* e);
    void rilasciato(QMouseEvent* e);
    void doppioClic(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { emit premuto(e); }
    void mouseMoveEvent(QMouseEvent* e) override { emit mosso(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { emit rilasciato(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { emit doppioClic(e); }

private:
    const QImage* immagine = nullptr;
};

}  // namespace velmora::anteprima
