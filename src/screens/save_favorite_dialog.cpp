#include "screens/save_favorite_dialog.h"

#include "widgets/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// A tap selects the whole name, so that typing replaces the suggestion rather than editing
// it; a drag does not narrow that selection again.
class NameField : public QLineEdit {
public:
    explicit NameField(const QString& text) : QLineEdit(text) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLineEdit::mousePressEvent(event);
        if (event->button() == Qt::LeftButton) {
            selectAll();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        selectAll();
        event->accept();
    }
};

} // namespace

SaveFavoriteDialog::SaveFavoriteDialog(const QString& suggestedName, QWidget* parent)
    : DialogPanel(getDialogShape(), parent), _field(new NameField(suggestedName)) {
    setObjectName(QStringLiteral("save_favorite_dialog"));
    setTitle(QStringLiteral("Save Favorite"));

    auto* caption = new QLabel(QStringLiteral("Favorite Name"));
    caption->setObjectName(QStringLiteral("favorite_name_label"));
    caption->setFont(theme::textFont(12));
    caption->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                               .arg(theme::css(theme::kDimWhite)));
    addWidget(caption);
    _field->setObjectName(QStringLiteral("favorite_name_field"));
    _field->setFont(theme::textFont(16));
    _field->setMinimumWidth(320);
    caption->setBuddy(_field); // its caption names it for a screen reader
    _field->setStyleSheet(theme::underlinedFieldStyle());
    addWidget(_field);

    addButton(QStringLiteral("Cancel"), QStringLiteral("save_favorite_cancel_button"),
              [this] { emit cancelRequested(); });
    addButton(QStringLiteral("Save"), QStringLiteral("save_favorite_button"), [this] {
        const QString name = _field->text().trimmed();
        if (!name.isEmpty()) {
            emit saveRequested(name);
        }
    });
}
