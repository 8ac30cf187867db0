#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class ModalOverlay;

// The window's content: the root page (the game screen) at the bottom, full pages pushed
// above it (the statistics page), and modal dialogs as in-window overlays on top. Every
// layer above the root covers the whole area; "close the topmost page or dialog above the
// root" pops the top layer.
class PageStack : public QWidget {
    Q_OBJECT
public:
    explicit PageStack(QWidget* parent = nullptr);

    // The root page; the stack takes ownership. Set once.
    void setRoot(QWidget* root);
    QWidget* root() const { return _root; }

    // Pushes a full page above everything; the stack takes ownership and deletes it when popped.
    void pushPage(QWidget* page);

    // Opens a modal dialog: a barrier over the whole window that takes all input, with the
    // panel centred on it. A tap on the barrier closes the dialog only when
    // closeOnBarrierTap is true. onClosed runs once after the dialog has been closed, by
    // whatever means. The stack owns the overlay; the returned pointer clears when it is gone.
    QPointer<ModalOverlay> openDialog(QWidget* panel, bool closeOnBarrierTap,
                                      std::function<void()> onClosed = {});

    // Closes one given layer (a page or a dialog's overlay); nothing if it is not open.
    void closeLayer(QWidget* layer);
    // Closes the topmost page or dialog above the root; returns false when none is open.
    bool closeTopmost();

    int layerCount() const { return _layers.size(); } // layers above the root
    QWidget* topmost() const { return _layers.isEmpty() ? nullptr : _layers.last().data(); }

signals:
    void layersChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _removeLayer(QWidget* layer);

    QWidget* _root = nullptr;
    QList<QPointer<QWidget>> _layers;
};

// A dialog's barrier (black at 54 % opacity) with its panel in the middle.
class ModalOverlay : public QWidget {
    Q_OBJECT
public:
    ModalOverlay(QWidget* panel, bool closeOnBarrierTap, QWidget* parent = nullptr);
    QWidget* panel() const { return _panel; }
    bool closesOnBarrierTap() const { return _closeOnBarrierTap; }

signals:
    void barrierTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _panel;
    bool _closeOnBarrierTap;
};
