// The functions of spglib that the space groups and structures call, each
// defined here to call spglib's own, the library loaded at the first
// (core/lazylibrary.hpp): the commands that name no space group and read no
// crystal start without spglib and the OpenMP runtime it brings (some 3 ms a
// process). The declarations are spglib's header's; OMBRIVAX_SPGLIB_SONAME
// is the library the build found.
#include <spglib.h>

#include "core/lazylibrary.hpp"

#define SPGLIB(name, params, args) OMBRIVAX_LAZY_FUNCTION(OMBRIVAX_SPGLIB_SONAME, name, params, args)

SPGLIB(spg_get_error_code, (void), ())
SPGLIB(spg_get_error_message, (SpglibError error), (error))
SPGLIB(spg_get_spacegroup_type, (const int hall_number), (hall_number))
SPGLIB(spg_get_magnetic_spacegroup_type, (const int uni_number), (uni_number))
SPGLIB(spg_get_symmetry_from_database, (int rotations[192][3][3], double translations[192][3], const int hall_number),
       (rotations, translations, hall_number))
SPGLIB(spg_get_magnetic_symmetry_from_database,
       (int rotations[384][3][3], double translations[384][3], int time_reversals[384], const int uni_number,
        const int hall_number),
       (rotations, translations, time_reversals, uni_number, hall_number))
SPGLIB(spg_get_dataset,
       (SPGCONST double lattice[3][3], SPGCONST double position[][3], const int types[], const int num_atom,
        const double symprec),
       (lattice, position, types, num_atom, symprec))
SPGLIB(spg_get_dataset_with_hall_number,
       (SPGCONST double lattice[3][3], SPGCONST double position[][3], const int types[], const int num_atom,
        const int hall_number, const double symprec),
       (lattice, position, types, num_atom, hall_number, symprec))
SPGLIB(spg_get_magnetic_dataset,
       (SPGCONST double lattice[3][3], SPGCONST double position[][3], const int types[], const double* tensors,
        const int tensor_rank, const int num_atom, const int is_axial, const double symprec),
       (lattice, position, types, tensors, tensor_rank, num_atom, is_axial, symprec))
SPGLIB(spg_free_dataset, (SpglibDataset * dataset), (dataset))
SPGLIB(spg_free_magnetic_dataset, (SpglibMagneticDataset * dataset), (dataset))
