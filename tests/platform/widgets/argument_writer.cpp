// Writes its arguments after the first, one per line, to the file named by
// the first one. The file appears whole (written under another name, then
// renamed), so a waiting reader never sees half of it.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const std::string target = argv[1];
    const std::string temporary = target + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        for (int i = 2; i < argc; ++i)
            out << argv[i] << '\n';
        if (!out)
            return 1;
    }
    return std::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : 1;
}
