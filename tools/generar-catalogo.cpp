// Build step: reads the catalogue sources (UTF-8, one file per lesson under
// u<unit>/l<lesson>.txt, lesson titles in lecciones.txt) and writes a C++
// source with the two tables in Windows-1252 bytes, so the program parses
// nothing at start-up. Every rule a writer can break is checked here, and a
// broken rule stops the build with the file, line and exercise named.
//
// Source format:
//   "# ..."             comment
//   "## U.L.E Title"    starts exercise E of lesson L of unit U
//   any other line      one paragraph of the exercise text; paragraphs are
//                       joined by one carriage return; blank lines are skipped
// lecciones.txt holds "U.L N Title": the lesson title and its exercise count.

#include "common/Rejilla.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using teclavia::kEjercicios, teclavia::kLecciones, teclavia::kUnidades;
// Slots of the exercise table: a title and a text per exercise.
constexpr int kPorLeccion = kEjercicios * 2, kPorUnidad = kLecciones * kPorLeccion;

struct Rango { int minimo, maximo; };
// Text length by unit (index 1..7); unit 7 holds no exercise.
constexpr Rango kLongitudes[kUnidades + 1] = {{0, 0}, {143, 254}, {143, 254}, {143, 254},
                                   {422, 1379}, {614, 1456}, {762, 1304}, {0, 0}};

struct Ejercicio {
    std::string titulo, texto; // Windows-1252
    std::string fichero;
    int linea = 0;
};

int errores = 0;

void Error(const std::string& donde, const std::string& mensaje)
{
    std::fprintf(stderr, "%s: error: %s\n", donde.c_str(), mensaje.c_str());
    ++errores;
}

bool Admitido(unsigned cp)
{
    if ((cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'))
        return true;
    static const std::u32string otros =
        U" !\"$%&'()+,-./:;<=>?@[]_|\u00A1\u00AA\u00B7\u00BA\u00BF"
        U"\u00E1\u00E9\u00ED\u00F3\u00FA\u00E0\u00E8\u00EC\u00F2\u00EF\u00FC\u00F1\u00E7"
        U"\u00C1\u00C9\u00CD\u00D3\u00DA\u00C0\u00C8\u00D2\u00C7";
    return otros.find(char32_t(cp)) != std::u32string::npos;
}

// UTF-8 line to Windows-1252 bytes; every character must be in the allowed set.
bool Convertir(const std::string& utf8, std::string& bytes, std::string& problema)
{
    bytes.clear();
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp;
        size_t n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 4; }
        else { problema = "invalid UTF-8"; return false; }
        if (i + n > utf8.size()) { problema = "invalid UTF-8"; return false; }
        for (size_t k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(utf8[i + k]);
            if ((d & 0xC0) != 0x80) { problema = "invalid UTF-8"; return false; }
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!Admitido(cp)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "character U+%04X (\"%s\") is not allowed", cp,
                          utf8.substr(i, n).c_str());
            problema = buf;
            return false;
        }
        bytes.push_back(static_cast<char>(cp)); // every allowed character is below 0x100
        i += n;
    }
    return true;
}

std::string Posicion(int u, int l, int e)
{
    return std::to_string(u) + "." + std::to_string(l) + "." + std::to_string(e);
}

bool LeerNumeros(const std::string& s, std::vector<int>& numeros)
{
    numeros.clear();
    std::stringstream ss(s);
    std::string parte;
    while (std::getline(ss, parte, '.')) {
        if (parte.empty() || parte.size() > 2 ||
            !std::all_of(parte.begin(), parte.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        numeros.push_back(std::stoi(parte));
    }
    return true;
}

void ComprobarEspacios(const std::string& t, const std::string& donde, bool esTexto)
{
    if (t.empty()) { Error(donde, esTexto ? "empty text" : "empty title"); return; }
    if (t.front() == ' ' || t.back() == ' ') Error(donde, "leading or trailing space");
    if (t.find("  ") != std::string::npos) Error(donde, "two spaces in a row");
    if (t.front() == '\r' || t.back() == '\r') Error(donde, "line break at the start or end");
    if (t.find("\r\r") != std::string::npos) Error(donde, "two line breaks in a row");
    if (t.find(" \r") != std::string::npos || t.find("\r ") != std::string::npos)
        Error(donde, "space next to a line break");
    if (t.find('\n') != std::string::npos || t.find('\t') != std::string::npos)
        Error(donde, "line feed or tab");
}

void Escribir(std::ostream& os, const std::string& bytes)
{
    if (bytes.empty()) { os << "{}"; return; }
    os << "std::string_view(\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            os << static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            os << buf;
        }
    }
    os << "\", " << bytes.size() << ")";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: generar-catalogo SOURCE_DIR OUTPUT.cpp\n");
        return 2;
    }
    const fs::path dir = argv[1];

    // Lesson titles and the number of exercises each lesson must hold.
    std::string titulos[kUnidades * kLecciones];
    int esperados[kUnidades * kLecciones] = {};
    bool conTitulo[kUnidades * kLecciones] = {};
    {
        const fs::path p = dir / "lecciones.txt";
        std::ifstream in(p);
        if (!in) { Error(p.string(), "cannot open"); return 1; }
        std::string linea;
        int n = 0;
        while (std::getline(in, linea)) {
            ++n;
            const std::string donde = p.string() + ":" + std::to_string(n);
            if (linea.empty() || linea[0] == '#') continue;
            const size_t a = linea.find(' '), b = linea.find(' ', a + 1);
            std::vector<int> num;
            if (a == std::string::npos || b == std::string::npos ||
                !LeerNumeros(linea.substr(0, a), num) || num.size() != 2 ||
                num[0] < 1 || num[0] > kUnidades || num[1] < 1 || num[1] > kLecciones) {
                Error(donde, "expected \"U.L COUNT Title\"");
                continue;
            }
            const int idx = (num[0] - 1) * kLecciones + (num[1] - 1);
            std::string problema;
            if (!Convertir(linea.substr(b + 1), titulos[idx], problema))
                Error(donde, "lesson " + linea.substr(0, a) + " title: " + problema);
            ComprobarEspacios(titulos[idx], donde + ": lesson " + linea.substr(0, a), false);
            esperados[idx] = std::atoi(linea.substr(a + 1, b - a - 1).c_str());
            conTitulo[idx] = true;
        }
    }

    // Exercises.
    std::map<int, Ejercicio> ejercicios; // key: table index of the title
    std::vector<fs::path> ficheros;
    for (const auto& entrada : fs::recursive_directory_iterator(dir))
        if (entrada.is_regular_file() && entrada.path().extension() == ".txt" &&
            entrada.path().parent_path().filename().string().rfind('u', 0) == 0)
            ficheros.push_back(entrada.path());
    std::sort(ficheros.begin(), ficheros.end());

    for (const fs::path& p : ficheros) {
        std::ifstream in(p);
        std::string linea;
        int n = 0;
        Ejercicio* actual = nullptr;
        std::string actualPos;
        int ultimo[3] = {0, 0, 0};
        while (std::getline(in, linea)) {
            ++n;
            const std::string donde = p.string() + ":" + std::to_string(n);
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            if (linea.empty()) continue;
            if (linea.rfind("## ", 0) == 0) {
                const size_t a = linea.find(' ', 3);
                std::vector<int> num;
                if (a == std::string::npos || !LeerNumeros(linea.substr(3, a - 3), num) ||
                    num.size() != 3 || num[0] < 1 || num[0] > kUnidades || num[1] < 1 ||
                    num[1] > kLecciones || num[2] < 1 || num[2] > kEjercicios) {
                    Error(donde, "expected \"## U.L.E Title\"");
                    actual = nullptr;
                    continue;
                }
                actualPos = Posicion(num[0], num[1], num[2]);
                const bool sigue = (num[0] == ultimo[0] && num[1] == ultimo[1] &&
                                    num[2] == ultimo[2] + 1) ||
                                   ((num[0] != ultimo[0] || num[1] != ultimo[1]) && num[2] == 1);
                if (!sigue)
                    Error(donde, "exercise " + actualPos + ": exercises must be numbered 1..n in order");
                ultimo[0] = num[0]; ultimo[1] = num[1]; ultimo[2] = num[2];
                const int idx = (num[0] - 1) * kPorUnidad + (num[1] - 1) * kPorLeccion + (num[2] - 1) * 2;
                if (ejercicios.count(idx)) Error(donde, "exercise " + actualPos + " defined twice");
                actual = &ejercicios[idx];
                actual->fichero = p.string();
                actual->linea = n;
                std::string problema;
                if (!Convertir(linea.substr(a + 1), actual->titulo, problema))
                    Error(donde, "exercise " + actualPos + " title: " + problema);
                continue;
            }
            if (linea[0] == '#') continue;
            if (!actual) { Error(donde, "text outside an exercise"); continue; }
            std::string bytes, problema;
            if (!Convertir(linea, bytes, problema))
                Error(donde, "exercise " + actualPos + ": " + problema);
            if (!actual->texto.empty()) actual->texto += '\r';
            actual->texto += bytes;
        }
    }

    // Whole-catalogue rules.
    int cuenta[kUnidades * kLecciones] = {};
    std::map<std::string, std::string> vistos;
    for (const auto& [idx, ej] : ejercicios) {
        const int u = idx / kPorUnidad + 1, l = idx % kPorUnidad / kPorLeccion + 1, e = idx % kPorLeccion / 2 + 1;
        const std::string donde = ej.fichero + ":" + std::to_string(ej.linea) + ": exercise " + Posicion(u, l, e);
        ++cuenta[(u - 1) * kLecciones + (l - 1)];
        ComprobarEspacios(ej.titulo, donde + " title", false);
        ComprobarEspacios(ej.texto, donde + " text", true);
        const int largo = static_cast<int>(ej.texto.size());
        if (largo < kLongitudes[u].minimo || largo > kLongitudes[u].maximo)
            Error(donde, "text length " + std::to_string(largo) + " outside " +
                             std::to_string(kLongitudes[u].minimo) + ".." +
                             std::to_string(kLongitudes[u].maximo));
        if (u <= 3 && ej.texto.find('\r') != std::string::npos)
            Error(donde, "drills are one line");
        if (auto [it, nuevo] = vistos.emplace(ej.texto, Posicion(u, l, e)); !nuevo)
            Error(donde, "same text as exercise " + it->second);
    }
    for (int i = 0; i < kUnidades * kLecciones; ++i) {
        const std::string leccion = std::to_string(i / kLecciones + 1) + "." + std::to_string(i % kLecciones + 1);
        if (cuenta[i] && !conTitulo[i])
            Error(dir.string(), "lesson " + leccion + " has exercises but no title in lecciones.txt");
        if (conTitulo[i] && cuenta[i] != esperados[i])
            Error(dir.string(), "lesson " + leccion + " has " + std::to_string(cuenta[i]) +
                                    " exercises, lecciones.txt says " + std::to_string(esperados[i]));
    }
    if (errores) {
        std::fprintf(stderr, "generar-catalogo: %d error(s); the catalogue was not built\n", errores);
        return 1;
    }

    std::ostringstream os;
    os << "// Generated by generar-catalogo from src/lessons/catalogo. Do not edit.\n"
          "#include \"lessons/Catalogo.h\"\n\nnamespace teclavia {\n\n"
          "constinit const std::string_view TitulosLecciones[kUnidades * kLecciones] = {\n";
    for (int i = 0; i < kUnidades * kLecciones; ++i) { os << "    "; Escribir(os, titulos[i]); os << ",\n"; }
    os << "};\n\nconstinit const std::string_view Ejercicios[kUnidades * kLecciones * kEjercicios * 2] = {\n";
    for (int i = 0; i < kUnidades * kPorUnidad; ++i) {
        os << "    ";
        auto it = ejercicios.find(i - i % 2);
        if (it == ejercicios.end()) os << "{}";
        else Escribir(os, i % 2 == 0 ? it->second.titulo : it->second.texto);
        os << ",\n";
    }
    os << "};\n\n} // namespace teclavia\n";

    // Rewrite only on change, so an untouched catalogue does not rebuild.
    const std::string nuevo = os.str();
    {
        std::ifstream viejo(argv[2], std::ios::binary);
        std::stringstream contenido;
        contenido << viejo.rdbuf();
        if (viejo && contenido.str() == nuevo) return 0;
    }
    fs::create_directories(fs::path(argv[2]).parent_path());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << nuevo;
    if (!out) { std::fprintf(stderr, "generar-catalogo: cannot write %s\n", argv[2]); return 1; }
    return 0;
}
