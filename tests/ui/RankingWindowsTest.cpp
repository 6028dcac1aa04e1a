// The name entry (Form4) and the ranking table (Form3) on the level's file.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "NameEntryWindow.h"
#include "RankingWindow.h"
#include "Rankings.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::ui;

namespace {

struct EntryRun {
    QStringList messages;
    int tablesShown = 0;
    QString firstName, firstScore, firstErased;
    int result = -1;
    bool stillOpenAfterClick = false;
    bool textBoxHasKeysAfterClick = false;
};

// Types `name` into Text1 and clicks O.K as a player would, then closes the
// window with its close box if it is still open.
EntryRun enter(const QString& name, std::int64_t score = 120, std::int64_t erased = 15) {
    EntryRun run;
    NameEntryWindow form4('3', score, erased);
    form4.setMessageShower([&](QWidget*, const QString& text) {
        run.messages << text;
        form4.okButton()->setFocus();  // the box had the keys; closing it leaves them nowhere in particular
    });
    form4.setModalRunner([&](QDialog& dialog) {
        auto* form3 = qobject_cast<RankingWindow*>(&dialog);
        if (form3) {
            ++run.tablesShown;
            run.firstName = form3->cellText(0, RankingWindow::Name);
            run.firstScore = form3->cellText(0, RankingWindow::Score);
            run.firstErased = form3->cellText(0, RankingWindow::Erased);
        }
        return 0;
    });
    form4.show();
    form4.textBox()->setText(name);
    form4.okButton()->click();
    run.stillOpenAfterClick = form4.isVisible();
    run.textBoxHasKeysAfterClick = form4.focusWidget() == form4.textBox();
    if (form4.isVisible()) form4.reject();  // the close box
    run.result = form4.result();
    return run;
}

TEST(NameEntry, ANameIsRecordedAndTheTableShown) {
    ScratchFolder folder;
    const EntryRun run = enter(QStringLiteral("たろう Taro"));
    EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join('|').toStdString();
    EXPECT_EQ(run.tablesShown, 1);
    EXPECT_EQ(run.firstName, QStringLiteral("たろう Taro"));  // as typed
    EXPECT_EQ(run.firstScore, QStringLiteral("120"));
    EXPECT_EQ(run.firstErased, QStringLiteral("15"));
    EXPECT_FALSE(run.stillOpenAfterClick);
    EXPECT_EQ(run.result, QDialog::Accepted);
    const storage::RankTable table = storage::loadRanking('3');
    EXPECT_EQ(table[0].name, " たろう Taro");
    EXPECT_EQ(table[0].score, "120");
}

struct RefusedCase {
    const char* name;
    const char* message;
};

class RefusedName : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedName, GetsAMessageAndTheWindowStaysOpen) {
    ScratchFolder folder;
    const EntryRun run = enter(QString::fromUtf8(GetParam().name));
    ASSERT_EQ(run.messages.size(), 1);
    EXPECT_EQ(run.messages[0], QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(run.stillOpenAfterClick);
    EXPECT_TRUE(run.textBoxHasKeysAfterClick) << "the name cannot be corrected without the mouse";
    EXPECT_EQ(run.tablesShown, 0);
    EXPECT_FALSE(QFile::exists(folder.path("zuneko3.ini")));
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedName,
                         ::testing::Values(RefusedCase{"", "名前を入れてください"},
                                           RefusedCase{"a.b", "名前に「.」は使えません"}));

TEST(NameEntry, ClosingTheWindowRecordsNothing) {
    ScratchFolder folder;
    NameEntryWindow form4('3', 50, 5);
    form4.show();
    form4.textBox()->setText(QStringLiteral("Hanako"));
    form4.close();
    EXPECT_FALSE(form4.recorded());
    EXPECT_FALSE(QFile::exists(folder.path("zuneko3.ini")));
}

TEST(NameEntry, TheWindowAsShown) {
    NameEntryWindow form4('1', 1, 1);
    EXPECT_EQ(form4.windowTitle(), QStringLiteral("Form4"));
    EXPECT_EQ(form4.okButton()->text(), QStringLiteral("O.K"));
    EXPECT_TRUE(form4.textBox()->text().isEmpty());
}

TEST(RankingWindow, ShowsPlacesNamesScoresAndCounts) {
    storage::RankTable table;
    table[0] = {" Taro", "120", "15"};
    table[9] = {" Jiro", "3", "1"};
    RankingWindow form3(table);
    EXPECT_EQ(form3.windowTitle(), QStringLiteral("得点"));
    for (int j = 0; j < 10; ++j) EXPECT_EQ(form3.cellText(j, RankingWindow::Place), QString::number(j + 1));
    EXPECT_EQ(form3.cellText(0, RankingWindow::Name), QStringLiteral(" Taro"));
    EXPECT_EQ(form3.cellText(9, RankingWindow::Score), QStringLiteral("3"));
    EXPECT_EQ(form3.cellText(9, RankingWindow::Erased), QStringLiteral("1"));
}

}  // namespace
