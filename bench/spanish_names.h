#pragma once

#include <iterator>

// Spanish surnames and given names, varied enough that a list of 10,000
// patients orders and searches as a practice's would.
namespace vitaplena::bench {

inline const char* const kSurnames[] = {
    "García",  "Fernández", "González", "Rodríguez", "López",   "Martínez",  "Sánchez",
    "Pérez",   "Gómez",     "Martín",   "Jiménez",   "Ruiz",    "Hernández", "Díaz",
    "Moreno",  "Muñoz",     "Álvarez",  "Romero",    "Alonso",  "Gutiérrez", "Navarro",
    "Torres",  "Domínguez", "Vázquez",  "Ramos",     "Gil",     "Ramírez",   "Serrano",
    "Blanco",  "Molina",    "Morales",  "Suárez",    "Ortega",  "Delgado",   "Castro",
    "Ortiz",   "Rubio",     "Marín",    "Sanz",      "Núñez",   "Iglesias",  "Medina",
    "Garrido", "Cortés",    "Castillo", "Santos",    "Lozano",  "Guerrero",  "Cano",
    "Prieto",  "Méndez",    "Cruz",     "Calvo",     "Gallego", "Vidal",     "León",
    "Márquez", "Herrera",   "Peña",     "Flores",    "Cabrera", "Campos",    "Vega",
    "Fuentes", "Carrasco",  "Diez",     "Caballero", "Reyes",   "Nieto",     "Aguilar",
    "Pascual", "Santana"};
inline const char* const kNames[] = {
    "María",     "José",     "Antonio",   "Carmen", "Juan",     "Ana",      "Manuel",  "Isabel",
    "Francisco", "Laura",    "David",     "Lucía",  "Javier",   "Cristina", "Daniel",  "Marta",
    "Carlos",    "Dolores",  "Miguel",    "Paula",  "Rafael",   "Elena",    "Pedro",   "Raquel",
    "Ángel",     "Rosa",     "Alejandro", "Pilar",  "Fernando", "Sara",     "Pablo",   "Beatriz",
    "Luis",      "Nuria",    "Sergio",    "Silvia", "Jorge",    "Julia",    "Alberto", "Irene",
    "Jesús",     "Patricia", "Diego",     "Andrea", "Adrián",   "Rocío",    "Iván",    "Inés"};

}  // namespace vitaplena::bench
