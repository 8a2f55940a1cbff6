// Prints the built-in catalogue (the tables the program uses) as JSON in
// UTF-8: the lesson titles by unit and lesson, and every existing exercise.
#include "lessons/Catalogo.h"

#include <cstdio>
#include <string>

namespace {

// Windows-1252 bytes to a JSON string in UTF-8. The catalogue holds only
// characters below 0x100, where the code page is Latin-1.
std::string Json(std::string_view bytes)
{
    std::string s = "\"";
    for (unsigned char c : bytes) {
        switch (c) {
        case '"': s += "\\\""; break;
        case '\\': s += "\\\\"; break;
        case '\r': s += "\\r"; break;
        case '\n': s += "\\n"; break;
        case '\t': s += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                s += buf;
            } else if (c < 0x80) {
                s += static_cast<char>(c);
            } else {
                s += static_cast<char>(0xC0 | (c >> 6));
                s += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    }
    return s + "\"";
}

} // namespace

int main()
{
    using namespace teclavia;
    std::string out = "{\n  \"lecciones\": [";
    bool primero = true;
    for (int u = 1; u <= kUnidades; ++u)
        for (int l = 1; l <= kLecciones; ++l) {
            const auto titulo = TituloLeccion(u, l);
            if (titulo.empty())
                continue;
            out += primero ? "\n" : ",\n";
            primero = false;
            out += "    {\"unidad\": " + std::to_string(u) + ", \"leccion\": " + std::to_string(l) +
                   ", \"titulo\": " + Json(titulo) + "}";
        }
    out += "\n  ],\n  \"ejercicios\": [";
    primero = true;
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        out += primero ? "\n" : ",\n";
        primero = false;
        out += "    {\"unidad\": " + std::to_string(p.unidad) + ", \"leccion\": " + std::to_string(p.leccion) +
               ", \"ejercicio\": " + std::to_string(p.ejercicio) +
               ", \"titulo\": " + Json(TituloEjercicio(p.unidad, p.leccion, p.ejercicio)) +
               ", \"texto\": " + Json(TextoEjercicio(p.unidad, p.leccion, p.ejercicio)) + "}";
        return true;
    });
    out += "\n  ]\n}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
