#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

using engine::Key;
using engine::Vector2;
using engine::ui::InputField;
using Type = InputField::ContentType;

constexpr Vector2 kOnField{270, 480};
constexpr Vector2 kElsewhere{20, 20};

class InputFieldTest : public test::UiTest {
  protected:
    InputFieldTest() {
        field = &engine::ui::MakeInputField(*MakeCanvas().rectTransform(), {400, 80}, "Your name");
        field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
    }
    // The engine outlives this fixture's members and ends the edit as it goes.
    ~InputFieldTest() override {
        field->onValueChanged.Clear();
        field->onEndEdit.Clear();
    }
    void Type(std::u32string_view text) {
        for (const char32_t c : text) {
            engine().input().QueueText(c);
        }
        runner().Step();
    }
    void Press(Key key) {
        engine().input().QueueKey(key, true);
        runner().Step();
        engine().input().QueueKey(key, false);
    }
    std::string Label() { return field->textComponent->text(); }

    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

struct FilterCase {
    const char* name;
    Type type;
    int limit;
    std::u32string typed;
    std::string expected;
};

class InputFieldFilterTest : public InputFieldTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(InputFieldFilterTest, TypedTextIsFilteredAndLimited) {
    const FilterCase& c = GetParam();
    field->contentType = c.type;
    field->characterLimit = c.limit;
    Click(kOnField);
    ASSERT_TRUE(field->isFocused());
    Type(c.typed);
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_EQ(changes.size(), c.expected.empty() ? 0u : 1u) << "one change for the frame's characters";

    // Setting the text goes through the same filter and limit.
    field->SetText(engine::ui::EncodeUtf8(c.typed));
    EXPECT_EQ(field->text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, InputFieldFilterTest,
    ::testing::Values(FilterCase{"Standard", Type::Standard, 0, U"Hi there!", "Hi there!"},
                      FilterCase{"Alphanumeric", Type::Alphanumeric, 0, U"ab-12 c_D!", "ab12cD"},
                      FilterCase{"AlphanumericLimited", Type::Alphanumeric, 5, U"abc-defgh", "abcde"},
                      FilterCase{"Integer", Type::IntegerNumber, 0, U"-12-3a4", "-1234"},
                      FilterCase{"Decimal", Type::DecimalNumber, 0, U"3.1.4", "3.14"},
                      FilterCase{"Pin", Type::Pin, 4, U"12a345", "1234"},
                      FilterCase{"Name", Type::Name, 0, U"jOHN  o'ne'il", "John O'neil"},
                      FilterCase{"LimitCountsCharactersNotBytes", Type::Standard, 3, U"\u00e9\u6f22\u5b57x",
                                 "\u00e9\u6f22\u5b57"},
                      FilterCase{"NothingAccepted", Type::Pin, 0, U"abc", ""}),
    test::CaseName());

TEST_F(InputFieldTest, KeysEditAtTheCaret) {
    Click(kOnField);
    Type(U"abd");
    Press(Key::Left);
    Type(U"c");
    EXPECT_EQ(field->text(), "abcd");
    Press(Key::Right);
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(Label(), "abc|") << "the caret shows while editing";
    EXPECT_FALSE(field->placeholder->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"abd", "abcd", "abc"}));
}

TEST_F(InputFieldTest, FocusSelectsAllSoTheFirstKeyReplacesTheText) {
    field->SetText("old");
    Click(kOnField);
    EXPECT_TRUE(field->hasSelection());
    Type(U"n");
    EXPECT_EQ(field->text(), "n");
    field->SetText("old");
    field->DeactivateInputField();
    Click(kOnField);
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(InputFieldTest, EditEndsOnReturnOnClickElsewhereAndEscapeRestores) {
    Click(kOnField);
    Type(U"Ann");
    Press(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(Label(), "Ann");

    Type(U"zzz");
    EXPECT_EQ(field->text(), "Ann") << "typing while not editing goes nowhere";

    Click(kOnField);
    Press(Key::Right);  // keep the text, caret to the end
    Type(U"a");
    Click(kElsewhere);
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann", "Anna"}));
    EXPECT_EQ(engine::ui::EventSystem::For(engine()).currentSelectedGameObject(), nullptr);

    Click(kOnField);
    Type(U"Bob");
    Press(Key::Escape);
    EXPECT_EQ(field->text(), "Anna");
    EXPECT_EQ(ends.back(), "Anna");
    EXPECT_EQ(changes.back(), "Anna") << "the restore is a change too";
}

TEST_F(InputFieldTest, PasswordShowsMaskAndNotInteractableFieldIgnoresClicks) {
    field->contentType = Type::Password;
    Click(kOnField);
    Type(U"s3cr\u00e9t");
    Press(Key::Return);
    EXPECT_EQ(field->text(), "s3cr\u00e9t");
    EXPECT_EQ(Label(), "******");

    field->SetInteractable(false);
    Click(kOnField);
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
