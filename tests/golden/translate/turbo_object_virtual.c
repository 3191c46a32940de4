/* Output from xlt, the Pascal-to-C translator */
/* From input file "turbo_object_virtual.pas" */


/* Virtual methods: a table struct per type with one function pointer per
   virtual method, the table installed by the constructor, calls through
   it, and New and Dispose with a constructor and a destructor. */

#include <xlt/xlt.h>


typedef struct TBase *PBase;

typedef struct TBase {
  short id;
  struct TBase_VMT *vmt;
} TBase;

typedef struct TBase_VMT {
  void (*Done)(TBase *Self);
  short (*Kind)(TBase *Self);
} TBase_VMT;

typedef struct TDerived *PDerived;

typedef struct TDerived {
  short id;
  struct TDerived_VMT *vmt;
} TDerived;

typedef struct TDerived_VMT {
  void (*Done)(TBase *Self);
  short (*Kind)(TDerived *Self);
} TDerived_VMT;

Static void TBase_Init(TBase *Self, void *vmt, short n);
Static void TBase_Done(TBase *Self);
Static short TBase_Kind(TBase *Self);
Static void TBase_Print(TBase *Self);
Static short TDerived_Kind(TDerived *Self);

TBase_VMT TBase_vmt = {
  TBase_Done,
  TBase_Kind
};
TDerived_VMT TDerived_vmt = {
  TBase_Done,
  TDerived_Kind
};


Static void TBase_Init(TBase *Self, void *vmt, short n)
{
  if (vmt != NULL)
    Self->vmt = (TBase_VMT *)vmt;
  Self->id = n;
}


Static void TBase_Done(TBase *Self)
{
  (void)Self;
}


Static short TBase_Kind(TBase *Self)
{
  (void)Self;
  return 1;
}


Static void TBase_Print(TBase *Self)
{
  printf("%d ", Self->id);
  printf("%d\n", Self->vmt->Kind(Self));
}


Static short TDerived_Kind(TDerived *Self)
{
  return (TBase_Kind((TBase *)Self) + 1);
}


int main(int argc, Char *argv[])
{
  PBase p;
  PDerived d;

  P_startup(argc, argv);
  P_turboio = 1;
  d = (PDerived)malloc(sizeof(TDerived));
  TBase_Init((TBase *)d, &TDerived_vmt, 7);
  p = (PBase)d;
  TBase_Print(p);
  printf("%d\n", p->vmt->Kind(p));
  p->vmt->Done(p);
  free(p);
  exit(EXIT_SUCCESS);
}



/* End. */
