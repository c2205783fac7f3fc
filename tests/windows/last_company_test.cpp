// What the main window begins with: the company that the person worked on last, and never unasked the sample.
#include <QTest>

#include "host/window/main_window.h"
#include "host/window/recent_companies.h"
#include "host/window/sample_company_file.h"
#include "session/session.h"
#include "tests/windows/window_fixture.h"

namespace jxc::test {

namespace {

class LastCompany : public Windows {
  protected:
    void SetUp() override { Note({}); }
    void TearDown() override { Note({}); }
    static void Note(const QStringList& recent) { QSettings("lzJxc", "jxc").setValue("recent", recent); }
    static QStringList Noted() { return QSettings("lzJxc", "jxc").value("recent").toStringList(); }
    void Begin() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.OpenLastCompany("");
    }
    // The file that the window stands for, "" for none.
    std::string Shown() const { return window.HasCompany() ? session.UserPath : ""; }

    MainWindow window;
};

constexpr const char* kOffer = "没有打开帐套。\n\n要打开样例公司吗？它只供试用，请不要在其中录入真实业务。";

TEST_F(LastCompany, IsOpenedAgain) {
    Note({Q(company.Address()), "/other.db"});
    Begin();
    EXPECT_EQ(Shown(), company.Address());
    EXPECT_EQ(person.Boxes(), Texts{});
}

TEST_F(LastCompany, IsNotTakenForTheSample) {
    Begin(); // nobody has worked on any yet
    EXPECT_EQ(Shown(), SampleCompanyFile());
    EXPECT_EQ(Noted(), QStringList{});
    ASSERT_TRUE(window.OpenCompanyOf(company.Address(), ""));
    window.OpenSample("");
    EXPECT_EQ(Shown(), SampleCompanyFile());
    EXPECT_EQ(Noted(), QStringList{Q(company.Address())});
    MainWindow tomorrow;
    tomorrow.OpenLastCompany("");
    EXPECT_EQ(session.UserPath, company.Address());
    EXPECT_EQ(person.Boxes(), Texts{});
}

TEST_F(LastCompany, IsNotTheSampleThatAnOlderProgramNoted) {
    Note({Q(SampleCompanyFile()), Q(company.Address())});
    Begin();
    EXPECT_EQ(Shown(), company.Address());
    EXPECT_EQ(Noted(), QStringList{Q(company.Address())});
}

TEST_F(LastCompany, IsLookedForWhereItIsGone) {
    Note({"/moved/shop.db"});
    person.Answer(Qt::Key_Y);
    person.Next([&] {
        person.Find<QLineEdit>("companyAddress").setText(Q(company.Address()));
        person.Press(Qt::Key_Return);
    });
    Begin();
    const Texts asked = person.Boxes();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].rfind("找不到上次的帐套：\n/moved/shop.db", 0), 0U) << asked[0];
    EXPECT_EQ(Shown(), company.Address());
    EXPECT_EQ(Noted(), (QStringList{Q(company.Address()), "/moved/shop.db"}));
}

TEST_F(LastCompany, IsMissedWithoutTheSampleInItsPlace) {
    Note({"/moved/shop.db"});
    person.Answer(Qt::Key_N);
    Begin(); // Enter on the second question means no
    const Texts asked = person.Boxes();
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[1], kOffer);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Noted(), QStringList{"/moved/shop.db"});

    person.Next([&] { // what needs a company is not to be had; the window works on
        Texts enabled;
        for (const QAction* action : person.Front().actions())
            if (!action->isSeparator() && action->isEnabled())
                enabled.push_back(S(action->text().left(4)));
        EXPECT_EQ(enabled, (Texts{"打开帐套", "新建帐套", "最近的帐", "从备份恢", "退出(&"}));
    });
    person.Press(Qt::Key_F, Qt::AltModifier);
    person.Press(Qt::Key_F6);
    EXPECT_EQ(person.Boxes(), Texts{});
    ASSERT_TRUE(window.OpenCompanyOf(company.Address(), ""));
    person.Next([&] {
        for (const QAction* action : person.Front().actions())
            EXPECT_TRUE(action->isEnabled()) << S(action->text());
    });
    person.Press(Qt::Key_F, Qt::AltModifier);
}

TEST_F(LastCompany, ThatCannotBeOpenedLeavesTheChoice) {
    const QTemporaryDir folder;
    QFile damaged(folder.filePath("shop.db"));
    ASSERT_TRUE(damaged.open(QFile::WriteOnly));
    damaged.write("this is no company");
    damaged.close();
    Note({damaged.fileName()});
    person.Answer(Qt::Key_Return);
    person.Answer(Qt::Key_Y);
    Begin();
    const Texts told = person.Boxes();
    ASSERT_EQ(told.size(), 2U);
    EXPECT_NE(told[0], kOffer);
    EXPECT_EQ(told[1], kOffer);
    EXPECT_EQ(Shown(), SampleCompanyFile());
    EXPECT_EQ(Noted(), QStringList{damaged.fileName()});
}

TEST_F(LastCompany, RemembersEightTheLatestFirst) {
    QSettings memory("lzJxc", "jxc");
    RecentCompanies recent(memory);
    EXPECT_EQ(recent.Last(), "");
    for (int i = 1; i <= 9; ++i)
        recent.Remember("/shops/" + std::to_string(i) + ".db");
    recent.Remember("/shops/5.db");
    recent.Remember("postgresql://me:secret@server/shop");
    EXPECT_EQ(recent.List(),
              (QStringList{"postgresql://me@server/shop", "/shops/5.db", "/shops/9.db", "/shops/8.db",
                           "/shops/7.db", "/shops/6.db", "/shops/4.db", "/shops/3.db"}));
    EXPECT_EQ(recent.Last(), "postgresql://me@server/shop");
}

} // namespace

} // namespace jxc::test
