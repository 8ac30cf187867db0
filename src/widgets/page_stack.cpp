/*
 * Keeps a pile of full-size child widgets above a root page, and confines keyboard focus to the
 * topmost one. Pages and dialogs enter through the same step, which records the old focus, and
 * leave through closeLayer(), which restores it. A dialog is an overlay holding a panel: barrier
 * taps, Escape and the panel's finish reach the stack as signals, and the stack closes the overlay
 * and then has it announce its result. A layer deleted from outside is only forgotten, with no
 * result announced.
 */
#include "widgets/page_stack.h"

#include "widgets/dialog_panel.h"
#include "widgets/widget_growth.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kPanelMaxWidth = 560;
constexpr int kPanelMinWidth = 280;
constexpr int kPanelMarginX = 40;
constexpr int kPanelMarginY = 24;
constexpr QRgb kBarrier = 0x8A000000; // black at 54 %

bool takesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isVisible() &&
           widget->isEnabled();
}

// The focusable widgets inside container, in tab order.
QList<QWidget*> tabChain(QWidget* container) {
    QList<QWidget*> chain;
    // The focus chain is a ring through the whole window, so the walk ends on returning to
    // container and has to filter out widgets that lie elsewhere. Only visible widgets count, so a
    // layer must be shown before its chain is asked for.
    for (QWidget* w = container->nextInFocusChain(); w && w != container;
         w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && takesTabFocus(w)) {
            chain.append(w);
        }
    }
    return chain;
}

// What holds the keyboard focus of a layer without controls: a dialog's panel, so that a
// screen reader announces the dialog itself, or else the layer. Keys it does not take go
// up to the layer.
QWidget* focusHolder(QWidget* layer);

// Gives the keyboard focus to the first control of layer, or to the layer's focus holder
// so that keys typed while it is shown never reach what lies beneath.
void focusLayer(QWidget* layer) {
    const QList<QWidget*> chain = tabChain(layer);
    if (!chain.isEmpty()) {
        chain.first()->setFocus(Qt::OtherFocusReason);
    } else {
        focusHolder(layer)->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* focusHolder(QWidget* layer) {
    auto* overlay = qobject_cast<ModalOverlay*>(layer);
    return overlay && overlay->panel() ? overlay->panel() : layer;
}

} // namespace

// ---------------------------------------------------------------------------------------

PageStack::PageStack(QWidget* parent) : QWidget(parent) {
    // The signal is application-wide, so focus moved by a click, a shortcut or code is checked
    // alike.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { _keepFocusInTopLayer(now); });
}

PageStack::~PageStack() {
    // Children die after this body; their signals must not reach a half-destroyed stack.
    disconnect(qApp, nullptr, this, nullptr);
    for (const QPointer<QWidget>& layer : std::as_const(_layers)) {
        if (layer) {
            disconnect(layer, nullptr, this, nullptr);
        }
    }
}

void PageStack::setRoot(QWidget* root) {
    if (_root || !root) {
        return;
    }
    _root = root;
    // Reparenting a widget hides it, hence the show() below; lower() keeps the root beneath layers
    // that were pushed before it.
    if (root->parentWidget() != this) {
        root->setParent(this);
    }
    root->setGeometry(rect());
    root->lower();
    root->show();
}

void PageStack::pushPage(QWidget* page) {
    if (!page) {
        return;
    }
    _addLayer(page);
}

QPointer<ModalOverlay> PageStack::openDialog(DialogPanel* panel, bool closeOnBarrierTap) {
    if (panel) {
        // The panel grows before the overlay first lays it out, as its size hint decides the
        // dialog's size.
        panel->setGrowth(_growth);
    }
    auto* overlay = new ModalOverlay(panel, closeOnBarrierTap);
    overlay->setGrowth(_growth);
    connect(overlay, &ModalOverlay::barrierTapped, this, [this, overlay] {
        if (overlay->closesOnBarrierTap()) {
            closeLayer(overlay);
        }
    });
    if (panel) {
        connect(panel, &DialogPanel::finished, overlay, [this, overlay](int result) {
            // The result must be stored first, since closeLayer() emits closed() with it before
            // returning.
            overlay->setResult(result);
            closeLayer(overlay);
        });
    }
    _addLayer(overlay);
    return overlay;
}

void PageStack::_addLayer(QWidget* layer) {
    // Read before the layer is shown and takes the focus. A focus outside the stack is not
    // recorded.
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused)) {
        _previousFocus.insert(layer, focused);
    }
    layer->setParent(this);
    layer->setGeometry(rect());
    // Listed before it gets the focus: otherwise _keepFocusInTopLayer() would still take the layer
    // below for the top one and pull the focus back there.
    _layers.append(layer);
    // The pointer serves only as a key here, because the widget is already being destroyed when
    // the signal arrives.
    connect(layer, &QObject::destroyed, this, [this, layer] { _removeLayer(layer); });
    layer->show();
    layer->raise();
    focusLayer(layer);
    emit layersChanged();
}

void PageStack::closeLayer(QWidget* layer) {
    if (!layer || !_layers.contains(layer)) {
        return;
    }
    // The deletion requested below is this function's own, so it must not come back through
    // _removeLayer().
    disconnect(layer, &QObject::destroyed, this, nullptr);
    const QPointer<QWidget> previousFocus = _previousFocus.take(layer);
    // Off the list before it is hidden, so that any focus change caused by hiding is judged
    // against the layer that is now on top.
    _layers.removeAll(layer);
    layer->hide();
    // Deferred, because the call may come from a signal of this very layer or its panel, whose
    // code is still running.
    layer->deleteLater();

    QWidget* top = topmost() ? topmost() : _root;
    // The old focus is used only if it lies in what is now on top. If a page is closed beneath an
    // open dialog, its recorded focus lies under that dialog, so the dialog is focused instead.
    // With only the root left and no usable record, the focus is not set here.
    if (previousFocus && top && (previousFocus == top || top->isAncestorOf(previousFocus))) {
        previousFocus->setFocus(Qt::OtherFocusReason);
    } else if (top && topmost()) {
        focusLayer(top);
    }
    emit layersChanged();
    // Announced last, so that a handler of closed() finds the stack already without this dialog
    // and may open another.
    if (auto* overlay = qobject_cast<ModalOverlay*>(layer)) {
        overlay->announceClosed();
    }
}

void PageStack::setGrowth(qreal growth) {
    if (growth == _growth) {
        return;
    }
    _growth = growth;
    for (const QPointer<QWidget>& layer : std::as_const(_layers)) {
        if (auto* overlay = qobject_cast<ModalOverlay*>(layer.data())) {
            if (auto* panel = qobject_cast<DialogPanel*>(overlay->panel())) {
                // Panel before overlay, because the overlay's new layout reads the panel's size
                // hint.
                panel->setGrowth(growth);
            }
            overlay->setGrowth(growth);
        }
    }
}

bool PageStack::closeTopmost() {
    QWidget* top = topmost();
    if (!top) {
        return false;
    }
    closeLayer(top);
    return true;
}

void PageStack::_removeLayer(QWidget* layer) {
    // A layer deleted by someone else: forget it without running its completion.
    _previousFocus.remove(layer);
    const qsizetype before = _layers.size();
    // A QPointer may already read null while its widget is being destroyed, so null entries are
    // dropped as well as a match.
    _layers.removeIf([layer](const QPointer<QWidget>& p) { return !p || p.data() == layer; });
    if (_layers.size() != before) {
        emit layersChanged();
    }
}

void PageStack::_keepFocusInTopLayer(QWidget* now) {
    QWidget* top = topmost();
    // Focus may rest anywhere while no layer is open, and outside the stack at any time; only a
    // widget of the stack beneath the top layer is refused.
    if (_guardingFocus || !now || !top || now == top || top->isAncestorOf(now) ||
        !isAncestorOf(now)) {
        return;
    }
    // Setting the focus emits focusChanged again at once; the flag stops that nested call from
    // starting another correction.
    _guardingFocus = true;
    focusLayer(top);
    _guardingFocus = false;
}

void PageStack::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_root) {
        _root->setGeometry(rect());
    }
    for (const QPointer<QWidget>& layer : std::as_const(_layers)) {
        if (layer) {
            layer->setGeometry(rect());
        }
    }
}

// ---------------------------------------------------------------------------------------

ModalOverlay::ModalOverlay(QWidget* panel, bool closeOnBarrierTap, QWidget* parent)
    : QWidget(parent), _panel(panel), _closeOnBarrierTap(closeOnBarrierTap) {
    setAttribute(Qt::WA_NoMousePropagation);
    if (_panel) {
        _panel->setParent(this);
        // Needed because setParent() has just hidden the panel.
        _panel->show();
    }
}

void ModalOverlay::announceClosed() {
    if (!_closedAnnounced) {
        _closedAnnounced = true;
        emit closed(_result);
    }
}

void ModalOverlay::setGrowth(qreal growth) {
    if (growth != _growth) {
        _growth = growth;
        _layoutPanel();
    }
}

void ModalOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(kBarrier));
}

bool ModalOverlay::_onBarrier(const QPointF& position) const {
    // Mouse events that the panel ignores travel up to the overlay, so receiving one does not
    // prove it fell on the barrier; its position decides.
    return !_panel || !_panel->geometry().contains(position.toPoint());
}

void ModalOverlay::mousePressEvent(QMouseEvent* event) {
    _pressOnBarrier = event->button() == Qt::LeftButton && _onBarrier(event->position());
    event->accept();
}

void ModalOverlay::mouseReleaseEvent(QMouseEvent* event) {
    // While the button is held, the overlay also receives a release outside its own area, hence
    // the test against rect().
    const bool tapped = _pressOnBarrier && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint()) &&
                        _onBarrier(event->position());
    // Cleared before the signal, and on a release of any button, so that no press is left over for
    // a later release.
    _pressOnBarrier = false;
    event->accept();
    if (tapped) {
        emit barrierTapped();
    }
}

void ModalOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape goes the way of a tap, so it leaves a dialog open when closeOnBarrierTap is
        // false.
        emit barrierTapped();
    }
    // Nothing typed while a dialog is open may reach the page beneath it.
    event->accept();
}

void ModalOverlay::wheelEvent(QWheelEvent* event) {
    event->accept();
}

// QWidget passes Tab from a child up to its parent's focusNextPrevChild(), so the panel's controls
// arrive here too. Returning true tells Qt that the move is done.
bool ModalOverlay::focusNextPrevChild(bool next) {
    const QList<QWidget*> chain = tabChain(this);
    if (chain.isEmpty()) {
        focusHolder(this)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype target = 0;
    if (at < 0) {
        target = next ? 0 : chain.size() - 1;
    } else {
        // Adding size - 1 steps back without a negative operand: with three controls, Shift+Tab on
        // the first gives (0 + 2) % 3 = 2, the last.
        target = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    }
    chain.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool ModalOverlay::event(QEvent* event) {
    // The panel's size hint changed (a text or a child was updated).
    if (event->type() == QEvent::LayoutRequest) {
        _layoutPanel();
        return true;
    }
    return QWidget::event(event);
}

void ModalOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _layoutPanel();
}

void ModalOverlay::_layoutPanel() {
    if (!_panel) {
        return;
    }
    using widget_growth::grown;
    const int availableWidth = std::max(0, width() - 2 * grown(kPanelMarginX, _growth));
    const int availableHeight = std::max(0, height() - 2 * grown(kPanelMarginY, _growth));
    const int maxWidth = std::min(grown(kPanelMaxWidth, _growth), availableWidth);
    // The minimum yields to the maximum, as std::clamp needs its bounds in order. At growth 1, a
    // width of 1280 gives bounds of 280 and 560, while a width of 300 leaves 220 for both.
    const int minWidth = std::min(grown(kPanelMinWidth, _growth), maxWidth);
    const int panelWidth = std::clamp(_panel->sizeHint().width(), minWidth, maxWidth);
    // The height comes after the width, since wrapped text gets taller as the panel gets narrower.
    int panelHeight = _panel->hasHeightForWidth() ? _panel->heightForWidth(panelWidth)
                                                  : _panel->sizeHint().height();
    panelHeight = std::max(panelHeight, _panel->minimumSizeHint().height());
    // Applied last, so the room available wins even over the panel's minimum height.
    panelHeight = std::min(panelHeight, availableHeight);
    _panel->setGeometry((width() - panelWidth) / 2, (height() - panelHeight) / 2, panelWidth,
                        panelHeight);
}

#include "moc_page_stack.cpp"
