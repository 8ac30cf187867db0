#pragma once

#include <QLabel>

// A one-line plain-text label for a name: it shows as much of the name as fits, ending in
// an ellipsis when the name is longer, and the name in its own direction (isolated from
// what stands around it). text() is what a person sees, fullText() the whole name.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& fullText, QWidget* parent = nullptr);

    const QString& fullText() const { return _fullText; }
    void setFullText(const QString& fullText);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _elide();

    QString _fullText;
};
