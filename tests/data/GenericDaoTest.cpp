// The generic table layer, through a small table of its own and the real ones.
#include "DataTestFixture.h"
#include "data/GenericDao.h"
#include "data/LevelDao.h"
#include "data/SimpleDbPropertyDao.h"

using namespace tamrik;
using data_test::DataTest;

namespace {

struct NoteEntity : Entity {
    std::string Text;
    double Weight = 0;
};

class NoteDao : public GenericDao<NoteEntity> {
public:
    // CreateTable() needs the overrides below, which works because the body of this constructor
    // already runs as a NoteDao. Called from the base constructor, it would not reach them. IF NOT
    // EXISTS lets several objects be made over one table.
    NoteDao() { CreateTable(); }
    std::string TableName() const override { return "Notes"; }
    std::string CreateTableSql() const override {
        return "CREATE TABLE IF NOT EXISTS `Notes` (`id` INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, `text` TEXT NOT NULL UNIQUE, `weight` REAL)";
    }
    // The values stand in the order of the table's columns, id first, whereas ToColumnMap() names
    // its columns and leaves the id out. A new column has to be added to both and to FromRow().
    std::vector<DbValue> ToValueArray(const NoteEntity& e) const override { return {e.Id, e.Text, DbValue::Real(e.Weight)}; }
    ColumnMap ToColumnMap(const NoteEntity& e) const override { return {{"text", e.Text}, {"weight", DbValue::Real(e.Weight)}}; }
    NoteEntity FromRow(const DataRow& row) const override {
        NoteEntity e;
        e.Id = row["id"].AsInt32();
        e.Text = row["text"].AsText().value_or("");
        e.Weight = row["weight"].AsDouble();
        return e;
    }
};

NoteEntity Note(std::string text, double weight = 0) {
    NoteEntity e;
    e.Text = std::move(text);
    e.Weight = weight;
    return e;
}

}  // namespace

// CreateOrUpdate() takes the entity by reference and writes the new id back into it, and that id
// decides whether the next call updates or inserts.
TEST_F(DataTest, StoringARowGivesItItsIdAndStoringItAgainUpdatesThatRow) {
    NoteDao dao;
    NoteEntity a = Note("first");
    dao.CreateOrUpdate(a);
    ASSERT_TRUE(a.Id);
    a.Text = "changed";
    dao.CreateOrUpdate(a);
    EXPECT_EQ(dao.CountAll(), 1);
    EXPECT_EQ(dao.FindByPrimaryKey(*a.Id)->Text, "changed");

    // An id that names a deleted row is stored under a new id.
    int32_t old = *a.Id;
    dao.DeleteEntity(old);
    dao.CreateOrUpdate(a);
    ASSERT_TRUE(a.Id);
    // AUTOINCREMENT never hands out an id again, so the deleted row's number stays unused.
    EXPECT_NE(*a.Id, old);
    EXPECT_FALSE(dao.FindByPrimaryKey(old));
    EXPECT_EQ(dao.CountAll(), 1);
}

TEST_F(DataTest, HostileTextsAreStoredAndFoundExactlyAsGiven) {
    // The last text gives its length, 10, because a string built from the bare literal would end
    // at the zero byte inside it.
    const std::vector<std::string> texts = {
        "O'Brien",
        "'); DROP TABLE Notes; --",
        "\" OR 1=1 --",
        "a'; DELETE FROM simple_properties WHERE '1'='1",
        "100% _under_",
        "back\\slash `grave` \"quote\"",
        "zeilen\nbruch\ttab",
        "\xE5\x90\x8D\xE5\x89\x8D \xF0\x9F\x8E\x88",
        std::string("nul\0inside", 10),
    };
    NoteDao dao;
    auto& props = SimpleDbPropertyDao::Instance();
    // One of the texts would empty simple_properties if it were ever run as SQL, so this row has
    // to survive the loop.
    props.UpdateOrCreateValueByKey("canary", std::string("alive"));
    for (const auto& t : texts) {
        NoteEntity n = Note(t);
        dao.CreateEntity(n);
        props.UpdateOrCreateValueByKey(t, t + "!");
    }
    EXPECT_EQ(dao.CountAll(), int(texts.size()));
    for (const auto& t : texts) {
        auto found = dao.QueryOne("select * from Notes where text=?", {t});
        ASSERT_TRUE(found) << t;
        EXPECT_EQ(found->Text, t);
        EXPECT_EQ(props.FindValueByKey(t), t + "!");
    }
    EXPECT_EQ(props.FindValueByKey("canary"), "alive");
    EXPECT_EQ(RawValue("select count(*) from sqlite_master where name='Notes'"), "1");
}

TEST_F(DataTest, FloatsAreStoredWithFourDecimals) {
    NoteDao dao;
    // Values are rounded, not cut: 0.12345 becomes 0.1235, and -2.00004 becomes -2.
    const std::vector<std::pair<double, double>> cases = {{0.12345, 0.1235}, {1.5, 1.5}, {-2.00004, -2.0}, {123456.78901, 123456.789}};
    int i = 0;
    for (auto [given, stored] : cases) {
        // The counter keeps the texts w0 to w3 apart, since the column is unique.
        NoteEntity n = Note("w" + std::to_string(i++), given);
        dao.CreateEntity(n);
        EXPECT_DOUBLE_EQ(dao.FindByPrimaryKey(*n.Id)->Weight, stored) << given;
    }
}

// Callers of QueryList() have to test for a value before they loop, while FindAll() can be looped
// over directly.
TEST_F(DataTest, NoRowsIsNoneForQueryListAndEmptyForFindAll) {
    NoteDao dao;
    EXPECT_FALSE(dao.QueryList("select * from Notes").has_value());
    EXPECT_TRUE(dao.FindAll().empty());
    EXPECT_FALSE(dao.QueryOne("select * from Notes").has_value());
    EXPECT_EQ(dao.CountAll(), 0);
}

TEST_F(DataTest, ManyRowsAreStoredAllOrNone) {
    NoteDao dao;
    dao.CreateManyEntities({Note("a"), Note("b"), Note("c")});
    EXPECT_EQ(dao.CountAll(), 3);
    // The third breaks the unique text: none of the three is kept.
    EXPECT_THROW(dao.CreateManyEntities({Note("d"), Note("e"), Note("a")}), SqliteException);
    EXPECT_EQ(dao.CountAll(), 3);
    EXPECT_FALSE(dao.QueryOne("select * from Notes where text=?", {"d"}));
}

TEST_F(DataTest, UpdateWritesEveryColumnOfTheRowWithTheEntitysId) {
    LevelDao levels;
    // Two rows are needed: an update that missed its id condition would change level 8 as well.
    LevelEntity a(std::nullopt, 7, 100, 1, 0), b(std::nullopt, 8, 200, 2, 0);
    levels.CreateEntity(a);
    levels.CreateEntity(b);
    a.Score = 150;
    a.Synced = 1;
    levels.UpdateEntity(a);
    EXPECT_EQ(RawQuery("select levelNo, score, stars, synced from Levels order by levelNo"),
              (std::vector<std::vector<std::string>>{{"7", "150", "1", "1"}, {"8", "200", "2", "0"}}));
    // An entity that was never stored has no id to find its row by, so the update throws and does
    // not pass as one that changed nothing.
    EXPECT_THROW(levels.UpdateEntity(LevelEntity(std::nullopt, 9, 1, 1, 1)), SqliteException);
}
