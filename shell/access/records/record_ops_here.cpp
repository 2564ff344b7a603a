// The access records' field operations are made here, once for the whole program (see VLM_RECORD_OPS_OF).
#define VLM_RECORD_OPS_HERE
#include "dictionary/engine/record_ops.h"
#include "shell/access/records/derecho.h"
#include "shell/access/records/instalacion_nueva.h"
#include "shell/access/records/login_keyed_layout.h"
#include "shell/access/records/permiso.h"
#include "shell/access/records/usuario.h"
