#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

// Colours, sizes and text styles of the whole application. Font sizes are pixel sizes,
// so the system's text-size setting changes nothing.
namespace theme {

// Blue-grey family (the primary colour is 500).
inline constexpr QRgb kBlueGrey50 = 0xFFECEFF1;
inline constexpr QRgb kBlueGrey100 = 0xFFCFD8DC;
inline constexpr QRgb kBlueGrey200 = 0xFFB0BEC5;
inline constexpr QRgb kBlueGrey300 = 0xFF90A4AE;
inline constexpr QRgb kBlueGrey400 = 0xFF78909C;
inline constexpr QRgb kBlueGrey500 = 0xFF607D8B;
inline constexpr QRgb kBlueGrey600 = 0xFF546E7A;
inline constexpr QRgb kBlueGrey700 = 0xFF455A64;
inline constexpr QRgb kBlueGrey800 = 0xFF37474F;
inline constexpr QRgb kBlueGrey900 = 0xFF263238;

inline constexpr QRgb kDialogBackground = kBlueGrey900;
inline constexpr QRgb kAccent = 0xFF81D4FA;      // light blue 200
inline constexpr QRgb kGreenAccent = 0xFF69F0AE; // computer opponent
inline constexpr QRgb kCheckoutYellow = 0xFFFDD835;
inline constexpr QRgb kRedAccent = 0xFFFF5252;
inline constexpr QRgb kRed400 = 0xFFEF5350;
inline constexpr QRgb kBustBackground = 0xFF1E1E1E;
inline constexpr QRgb kDimWhite = 0xB3FFFFFF; // white at 70 %

// A dartboard's colours, for the plots: black, cream, red and green.
inline constexpr QRgb kBoardBlack = 0xFF111111;
inline constexpr QRgb kBoardCream = 0xFFF2E6C9;
inline constexpr QRgb kBoardRed = 0xFFE53935;
inline constexpr QRgb kBoardGreen = 0xFF2E9E4F;

inline constexpr int kDialogRadius = 12;
inline constexpr int kDialogOutline = 2;
inline constexpr int kThemeAnimationMs = 200;

// Material Icons code points used by the views.
inline constexpr char16_t kIconBackspace = 0xe14a;
inline constexpr char16_t kIconRobot = 0xf06c;
inline constexpr char16_t kIconTarget = 0xe1b3;
inline constexpr char16_t kIconList = 0xe241;
inline constexpr char16_t kIconStar = 0xe838;
inline constexpr char16_t kIconFlag = 0xe153;
inline constexpr char16_t kIconMoreVert = 0xe5d4;
inline constexpr char16_t kIconDelete = 0xe872;
inline constexpr char16_t kIconArrowBack = 0xe5c4;
inline constexpr char16_t kIconDropDown = 0xe5c5;
inline constexpr char16_t kIconCheck = 0xe5ca;
inline constexpr char16_t kIconPlayArrow = 0xe037;

inline const QString kIconPath = QStringLiteral(":/assets/images/quorlen_icon.png");

// The application icon, 256 pixels square. Read as PNG without probing the image plugins, and
// through the pixmap cache, so that the window and the views share one decoded picture.
QPixmap appIcon();

// Starts reading the system's font configuration on a thread of its own. Called before the
// QApplication is made, the read overlaps the connection to the display instead of holding
// up the first text the window measures. loadFonts waits for it.
void preloadFontConfiguration();

// Makes sure the font configuration is in place (starting it here when main did not) and
// waits for it; call after QApplication and before the first text is measured.
void loadFonts();

// The families of the system's font packages (fonts-roboto, fonts-material-design-icons-iconfont).
inline constexpr char kTextFamily[] = "Roboto";
inline constexpr char kIconFamily[] = "Material Icons";

// Roboto at a pixel size.
QFont textFont(qreal pixelSize, bool bold = false, bool italic = false);
// Material Icons at a pixel size.
QFont iconFont(qreal pixelSize);
QString iconText(char16_t codePoint);

// --- shared widget makers: every view takes its look from here ---

// The text colour of a label (or any widget drawing WindowText), by palette.
void setTextColour(QWidget* widget, QRgb colour);
// A plain-text label in font and colour, centred unless told otherwise.
QLabel* makeLabel(const QString& text, const QFont& font, QRgb colour, QWidget* parent = nullptr,
                  Qt::Alignment alignment = Qt::AlignCenter);
// A dialog's text button: light-blue label, 16, bold, lit while hovered, focused or pressed.
QPushButton* makeTextButton(const QString& text, QWidget* parent = nullptr);
// The thin scroll bar of every scrolling body: a rounded white handle at 40 % on nothing.
void styleScrollBar(QScrollBar* bar);
// Style sheet of a dialog's text field: white text, underlined in the accent colour, and in
// white while it has the focus.
QString underlinedFieldStyle();
// Style sheet of the short notices at the bottom of the game screen.
QString noticeStyle();
// Style sheet of the skill-level selector's list, with its scroll bar.
QString dropdownListStyle();
// Style sheets of the full pages' back arrows and the statistics page's action buttons.
QString roundIconButtonStyle();
QString actionButtonStyle();
// Style sheet of the outlined text buttons in a full page's top bar ("Players", "Export CSV…").
QString topBarButtonStyle();
// Style sheet of the red bin of a favourite's row.
QString deleteButtonStyle(int size);
// Style sheet of a dialog's progress bar: an accent bar in a blue-grey groove, no text.
QString progressBarStyle();

// "#AARRGGBB" → "rgba(r, g, b, a)" for style sheets.
QString css(QRgb argb);

} // namespace theme
