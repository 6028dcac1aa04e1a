/*
 * Builds the labels beside the well on the window passed in, styles them, and keeps raw pointers
 * to them; layOut later places each from the window's layout and scales all their fonts together.
 * Score, erased count and gain are shown as text from integers. The gain label appears after each
 * positive gain and a single-shot timer hides it again. The practice label stays hidden until
 * showPractice asks for it.
 */
#include "SidePanel.h"

#include "PanelColours.h"

#include <QCoreApplication>
#include <QLabel>

#include "WellCover.h"

namespace zuneko::ui {

// The panel's words keep the game window's context in the translations.
SidePanel::SidePanel(QWidget* parent) {
    // Each label's parent is `parent`, so Qt's object tree owns and deletes it. The object names
    // matter: WindowFrame finds Label1, Label2, Label4, Label5 and LabelPractice by name to
    // measure their text, and it skips those measures if any is missing.
    auto makeLabel = [parent](const QString& name, const QString& text) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(name);
        return label;
    };
    nextCaption_ = makeLabel(QStringLiteral("Label1"), QStringLiteral("NEXT"));
    nextCaption_->setEnabled(false);  // drawn greyed
    QPalette greyed = nextCaption_->palette();
    // Setting the disabled text colour gives a fixed grey rather than whatever grey the style
    // picks for a disabled label.
    greyed.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    nextCaption_->setPalette(greyed);
    score_ = makeLabel(QStringLiteral("Label2"), QStringLiteral("0"));
    erased_ = makeLabel(QStringLiteral("Label3"), QStringLiteral("0"));
    // The box frame adds frameWidth on each side, which WindowFrame counts into the widths it
    // measures for these labels.
    for (QLabel* count : {score_, erased_}) {
        count->setFrameStyle(QFrame::Box | QFrame::Plain);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setAutoFillBackground(true);
    }
    scoreCaption_ = makeLabel(QStringLiteral("Label4"), QCoreApplication::translate("zuneko::ui::MainWindow", "得点"));
    erasedCaption_ =
        makeLabel(QStringLiteral("Label5"), QCoreApplication::translate("zuneko::ui::MainWindow", "消した数"));
    practice_ =
        makeLabel(QStringLiteral("LabelPractice"), QCoreApplication::translate("zuneko::ui::MainWindow", "練習"));
    practice_->setAlignment(Qt::AlignCenter);
    practice_->setAutoFillBackground(true);
    QPalette practiceColours = practice_->palette();
    practiceColours.setColor(QPalette::Window, QColor(0, 0, 128));
    practiceColours.setColor(QPalette::WindowText, Qt::white);
    practice_->setPalette(practiceColours);
    QFont practiceFont = practice_->font();
    practiceFont.setBold(true);
    practice_->setFont(practiceFont);
    practice_->setToolTip(QCoreApplication::translate(
        "zuneko::ui::MainWindow", "練習のゲームです。落ちる速さに下限があり、得点はランキングに記録されません。"));
    practice_->hide();
    gain_ = makeLabel(QStringLiteral("LabelGain"), QString());
    gain_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette gainColour = gain_->palette();
    gainColour.setColor(QPalette::WindowText, QColor(kGainTextColour));
    gain_->setPalette(gainColour);
    QFont gainFont = gain_->font();
    gainFont.setBold(true);
    gain_->setFont(gainFont);
    gain_->hide();
    // start() in showGain restarts the timer, so a gain within 1500 ms of another keeps the label
    // up for a full 1500 ms after the later one.
    gainTimer_.setSingleShot(true);
    gainTimer_.setInterval(kSettleGainShownMs);
    QObject::connect(&gainTimer_, &QTimer::timeout, gain_, &QWidget::hide);
    sideBand_ = new board::SideBand(parent);
    // Every label and the band go into fonts_, so layOut scales them together by the layout's
    // panelScale.
    for (QWidget* words : std::initializer_list<QWidget*>{nextCaption_, score_, erased_, scoreCaption_, erasedCaption_,
                                                          practice_, gain_, sideBand_})
        fonts_.add(words);
}

void SidePanel::layOut(const WindowLayout& layout) {
    nextCaption_->setGeometry(layout.label1);
    score_->setGeometry(layout.label2);
    erased_->setGeometry(layout.label3);
    scoreCaption_->setGeometry(layout.label4);
    erasedCaption_->setGeometry(layout.label5);
    gain_->setGeometry(layout.gain);
    practice_->setGeometry(layout.practice);
    sideBand_->setGeometry(layout.sideBand);
    fonts_.scale(layout.panelScale);
}

void SidePanel::showScore(std::int64_t value) { score_->setText(QString::number(value)); }
void SidePanel::showErased(std::int64_t value) { erased_->setText(QString::number(value)); }

void SidePanel::showGain(std::int64_t gain) {
    // A zero or negative gain leaves a label already shown, and its timer, as they are.
    if (gain <= 0) return;
    gain_->setText(QStringLiteral("+%1").arg(gain));
    gain_->show();
    gainTimer_.start();
}

void SidePanel::hideGain() { gain_->hide(); }
void SidePanel::showPractice(bool shown) { practice_->setVisible(shown); }

QString SidePanel::scoreText() const { return score_->text(); }
QString SidePanel::erasedText() const { return erased_->text(); }
// The text stays set after the timer hides the label, so the hidden state is checked here.
QString SidePanel::gainText() const { return gain_->isHidden() ? QString() : gain_->text(); }

}  // namespace zuneko::ui
