#pragma once

#include <QLabel>

// A one-line plain-text label that shows as much of its text as fits and ends in an
// ellipsis when the text is longer: text() is what a person sees, fullText() the whole.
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
