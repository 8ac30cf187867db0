#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class DialogPanel;
class ModalOverlay;

// The window's content: the root page (the game screen) at the bottom, full pages pushed
// above it (the statistics page), and modal dialogs as in-window overlays on top. Every
// layer above the root covers the whole area; "close the topmost page or dialog above the
// root" pops the top layer.
class PageStack : public QWidget {
    Q_OBJECT
public:
    explicit PageStack(QWidget* parent = nullptr);
    ~PageStack() override;

    // The root page; the stack takes ownership. Set once.
    void setRoot(QWidget* root);
    QWidget* root() const { return _root; }

    // Pushes a full page above everything; the stack takes ownership and deletes it when popped.
    void pushPage(QWidget* page);

    // Opens a modal dialog: a barrier over the whole window that takes all input, with the
    // panel centred on it. A tap on the barrier closes the dialog only when
    // closeOnBarrierTap is true; the panel finishing (DialogPanel::finished) closes it too.
    // The overlay's closed() follows once the dialog has been closed, by whatever means. The
    // stack owns the overlay; the returned pointer clears when it is gone.
    QPointer<ModalOverlay> openDialog(DialogPanel* panel, bool closeOnBarrierTap);

    // Closes one given layer (a page or a dialog's overlay); nothing if it is not open.
    void closeLayer(QWidget* layer);
    // Closes the topmost page or dialog above the root; returns false when none is open.
    bool closeTopmost();

    // How much larger than 1280 x 800 the window is (at least 1). Every dialog grows by it,
    // those open now and those opened later.
    void setGrowth(qreal growth);
    qreal growth() const { return _growth; }

    int layerCount() const { return _layers.size(); } // layers above the root
    QWidget* topmost() const { return _layers.isEmpty() ? nullptr : _layers.last().data(); }

signals:
    void layersChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _addLayer(QWidget* layer);
    void _removeLayer(QWidget* layer);
    void _keepFocusInTopLayer(QWidget* now);

    QWidget* _root = nullptr;
    QList<QPointer<QWidget>> _layers;
    // Where the keyboard focus was when each layer opened; it goes back there on close.
    QHash<QWidget*, QPointer<QWidget>> _previousFocus;
    bool _guardingFocus = false;
    qreal _growth = 1.0;
};

// A dialog's barrier (black at 54 % opacity) with its panel in the middle, at most 560
// wide (times the growth). A tap is a press and a release both on the barrier; Escape counts as
// one.
class ModalOverlay : public QWidget {
    Q_OBJECT
public:
    // Without a result: closed by a tap outside, or by the engine.
    static constexpr int kNoResult = -1;

    ModalOverlay(QWidget* panel, bool closeOnBarrierTap, QWidget* parent = nullptr);
    QWidget* panel() const { return _panel; }
    bool closesOnBarrierTap() const { return _closeOnBarrierTap; }

    // The result the panel finished with, or kNoResult.
    int result() const { return _result; }
    void setResult(int result) { _result = result; }
    // Called by the stack that has just taken this overlay off: emits closed() once.
    void announceClosed();
    // The panel's widest, narrowest and the margins around it grow with the window.
    void setGrowth(qreal growth);

signals:
    void barrierTapped();
    // The dialog has been closed and is about to be deleted.
    void closed(int result);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tab and Shift+Tab cycle through the panel's controls and never leave it.
    bool focusNextPrevChild(bool next) override;

private:
    bool _onBarrier(const QPointF& position) const;
    void _layoutPanel();

    QWidget* _panel;
    bool _closeOnBarrierTap;
    bool _pressOnBarrier = false;
    int _result = kNoResult;
    bool _closedAnnounced = false;
    qreal _growth = 1.0;
};
