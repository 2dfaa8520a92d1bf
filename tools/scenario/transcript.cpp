#include "tools/scenario/transcript.h"

#include <algorithm>

namespace scenario {

std::string Quote(std::string_view Text)
{
    std::string Quoted = "\"";
    for (char c : Text) {
        if (c == '"' || c == '\\')
            Quoted += '\\';
        Quoted += c;
    }
    return Quoted + '"';
}

std::string ShowLine(ui::Control List, const ListView& View)
{
    std::vector<std::string> Items = View.Items;
    std::sort(Items.begin(), Items.end());
    std::string Line = std::string(ui::ControlName(List)) + " " + Quote(View.Text) + " [";
    for (size_t i = 0; i < Items.size(); ++i)
        Line += (i == 0 ? "" : ", ") + Quote(Items[i]);
    return Line + "]";
}

std::string InputLine(std::string_view Title, std::string_view Prompt, const std::optional<std::string>& Answer)
{
    return "input " + Quote(Title) + " " + Quote(Prompt) + " -> " + (Answer ? Quote(*Answer) : "cancel");
}

std::string MessageLine(std::string_view Title, std::string_view Text)
{
    return "message " + Quote(Title) + " " + Quote(Text);
}

std::string NumbersLine(std::string_view Head, const std::vector<int32_t>& Numbers)
{
    std::string Line = std::string(Head) + ":";
    for (int32_t n : Numbers)
        Line.append(" ").append(std::to_string(n));
    return Line;
}

}  // namespace scenario
