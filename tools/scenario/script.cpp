#include "tools/scenario/script.h"

#include <algorithm>

namespace scenario {

namespace {

using ui::Control;

// "LIST rest" or "F rest": the word before the first space and everything after that space.
struct Split {
    std::string_view Head;
    std::optional<std::string_view> Rest;
};

Split SplitAtSpace(std::string_view Text)
{
    const size_t Space = Text.find(' ');
    if (Space == std::string_view::npos)
        return {Text, std::nullopt};
    return {Text.substr(0, Space), Text.substr(Space + 1)};
}

bool IsBlank(std::string_view Line)
{
    return std::all_of(Line.begin(), Line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

class Parser {
public:
    Script Parse(std::string_view Text)
    {
        size_t Start = 0;
        while (Start <= Text.size()) {
            const size_t End = std::min(Text.find('\n', Start), Text.size());
            ++mLine;
            ParseLine(Text.substr(Start, End - Start));
            Start = End + 1;
        }
        return std::move(mScript);
    }

private:
    [[noreturn]] void Fail(std::string What) const { throw ScriptError{mLine, std::move(What)}; }

    void ParseLine(std::string_view Line)
    {
        if (IsBlank(Line) || Line.front() == '#')
            return;
        if (Line.front() == '>')
            return ParseExpected(Line);
        const auto [Word, Rest] = SplitAtSpace(Line);
        if (Word == "row")
            return ParseRow(Rest);
        Command Next;
        Next.Line = mLine;
        if (Word == "index")
            ParseIndex(Next, Rest);
        else if (Word == "firstpos")
            ParseData(Next, Verb::FirstPos, Rest, "firstpos F NAME");
        else if (Word == "finder")
            ParseData(Next, Verb::Finder, Rest, "finder F TEXT");
        else if (Word == "pick")
            ParseListAction(Next, Verb::Pick, Rest, "pick LIST NAME");
        else if (Word == "type")
            ParseListAction(Next, Verb::Type, Rest, "type LIST TEXT");
        else if (Word == "focus")
            ParseFocus(Next, Rest);
        else if (Word == "click")
            ParseClick(Next, Rest);
        else if (Word == "answer")
            ParseAnswer(Next, Rest);
        else if (Word == "show")
            ParseShow(Next, Rest);
        else
            Fail("unknown command \"" + std::string(Word) + "\"");
        mScript.Commands.push_back(std::move(Next));
    }

    void ParseExpected(std::string_view Line)
    {
        if (Line.substr(0, 2) != "> ")
            Fail("an expected line starts with \"> \"");
        ExpectedLine Expected{mLine, std::string(Line.substr(2))};
        if (mScript.Commands.empty())
            mScript.LoadExpected.push_back(std::move(Expected));
        else
            mScript.Commands.back().Expected.push_back(std::move(Expected));
    }

    void ParseRow(std::optional<std::string_view> Rest)
    {
        if (!mScript.Commands.empty())
            Fail("rows come before the first command");
        if (!Rest)
            Fail("row needs four fields: row ZONE|REGION|PROVINCE|CITY");
        std::vector<std::optional<std::string>> Fields;
        std::string_view Remaining = *Rest;
        for (;;) {
            const size_t Bar = Remaining.find('|');
            const std::string_view Field = Remaining.substr(0, Bar);
            Fields.push_back(Field == "\\N" ? std::nullopt : std::optional<std::string>(Field));
            if (Bar == std::string_view::npos)
                break;
            Remaining.remove_prefix(Bar + 1);
        }
        if (Fields.size() != 4)
            Fail("row has " + std::to_string(Fields.size()) + " fields instead of 4");
        mScript.Rows.push_back({Fields[0], Fields[1], Fields[2], Fields[3]});
        mScript.LastRowLine = mLine;
    }

    int16_t ParseField(std::string_view Text) const
    {
        if (Text.size() != 1 || Text[0] < '1' || Text[0] > '4')
            Fail("the field is a number from 1 to 4, not \"" + std::string(Text) + "\"");
        return static_cast<int16_t>(Text[0] - '0');
    }

    void ParseIndex(Command& Next, std::optional<std::string_view> Rest)
    {
        if (!Rest)
            Fail("index needs a field: index F");
        Next.What = Verb::Index;
        Next.Field = ParseField(*Rest);
    }

    void ParseData(Command& Next, Verb What, std::optional<std::string_view> Rest, std::string_view Usage)
    {
        const Split Parts = SplitAtSpace(Rest.value_or(""));
        if (!Rest || !Parts.Rest)
            Fail("expected " + std::string(Usage));
        Next.What = What;
        Next.Field = ParseField(Parts.Head);
        Next.Argument = std::string(*Parts.Rest);
    }

    Control ParseControl(std::string_view Name) const
    {
        const std::optional<Control> Which = ui::ControlNamed(Name);
        if (!Which)
            Fail("no control is named \"" + std::string(Name) + "\"");
        return *Which;
    }

    void ParseListAction(Command& Next, Verb What, std::optional<std::string_view> Rest, std::string_view Usage)
    {
        const Split Parts = SplitAtSpace(Rest.value_or(""));
        if (!Rest || !Parts.Rest)
            Fail("expected " + std::string(Usage));
        Next.What = What;
        Next.Target = ParseControl(Parts.Head);
        if (!ui::IsList(Next.Target))
            Fail(std::string(Parts.Head) + " is not a list");
        Next.Argument = std::string(*Parts.Rest);
    }

    void ParseFocus(Command& Next, std::optional<std::string_view> Rest)
    {
        if (!Rest)
            Fail("focus needs a control: focus CONTROL");
        Next.What = Verb::Focus;
        Next.Target = ParseControl(*Rest);
    }

    void ParseClick(Command& Next, std::optional<std::string_view> Rest)
    {
        if (!Rest)
            Fail("click needs a button: click BUTTON");
        Next.What = Verb::Click;
        Next.Target = ParseControl(*Rest);
        if (ui::IsList(Next.Target))
            Fail(std::string(*Rest) + " is not a button");
    }

    void ParseAnswer(Command& Next, std::optional<std::string_view> Rest)
    {
        Next.What = Verb::Answer;
        if (Rest)
            Next.Argument = std::string(*Rest);
    }

    void ParseShow(Command& Next, std::optional<std::string_view> Rest)
    {
        if (Rest)
            Fail("show takes nothing after it");
        Next.What = Verb::Show;
    }

    Script mScript;
    int mLine = 0;
};

}  // namespace

Script ParseScript(std::string_view Text)
{
    return Parser().Parse(Text);
}

}  // namespace scenario
